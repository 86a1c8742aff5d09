/*
 * Plays one captain through the law of crowns in a sandbox world and counts which expectations
 * hold. The stages share that captain, and one stage leaves its nation, fame and standing to the
 * next, so each sets again what it depends on. CrownSelfTest asks Ready first, because the stages
 * look up the capitals without a check, then runs SetUp and the stages in order. At the end it
 * writes the failures and the totals into the text of the run.
 */
#include "core/format.h"
#include "model/access.h"
#include "navigation/seat.h"
#include "reports/sandbox.h"
#include "reports/self_test.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/core/war.h"
#include "simulation/player/allegiance.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/patents.h"
#include "simulation/shipping/crown_patrols.h"

namespace Korvane {
namespace {

constexpr int Purse = 90000;
const std::string Spain = "spanish";
const std::string Portugal = "portuguese";

class CrownChecks : public TestRun {
public:
    explicit CrownChecks(int seed) : world(seed) { Init(sim); }

    // Both capitals, without which nothing is checked.
    bool Ready() const { return CapitalOf(sim, Spain) && CapitalOf(sim, Portugal); }

    // Gives the captain a known start, with no standing, warrant, fine or patent, and docks him at
    // the Spanish capital, where Warrants has him surrender.
    void SetUp() {
        player.culture = Portugal;
        player.gold = Purse;
        player.dress = Dress::EuropeanFormal;
        player.rep.clear();
        player.wantedUntil.clear();
        player.fineUntil.clear();
        player.patent.clear();
        player.switchTo.clear();
        player.surrenderStamp = 0;
        VisitCapitalOf(Spain);
    }

    void Warrants() {
        Access::Penalize(player, Spain, 60, 10, sim.clock);
        Check(Hunted(sim, player, Spain), "a wanted captain is hunted");
        Check(IsWantedBy(Spain), "wanted flag set");
        Access::Gain(player, Spain, 30, sim.clock);
        // From 0 the penalty leads to -60, and a counted gain of 30 would show as -30. The bound
        // is -59.99 to leave room for rounding.
        Check(player.Rep(Spain) <= -59.99f, "good deeds do not count while wanted");

        // An empty Refusal means success; otherwise its text becomes part of the check's name.
        const Refusal refusal = Surrender(sim, player, Spain);
        Check(!refusal, "surrender works: " + refusal.value_or(""));
        Check(!IsWantedBy(Spain) && !Access::Fined(player, Spain, sim.clock) &&
                  player.Rep(Spain) >= -40 && !Hunted(sim, player, Spain),
              "surrender clears wanted, fine and hunt");
        Check(Surrender(sim, player, Spain).has_value(), "second surrender is refused");

        // The warrant is gone by now, so this tests that low standing is enough for a hunt.
        player.rep[Spain] = -80;
        Check(Hunted(sim, player, Spain), "an enemy of the nation is hunted");
        player.rep[Spain] = 0;
        Check(!Hunted(sim, player, Spain), "neutral is not hunted");
    }

    // One condition is spoiled at a time. Standing 5 is too low; at 20 the same captain is refused
    // solely for naming his own patron as the enemy, and then succeeds against Spain.
    void Patents() {
        VisitCapitalOf(Portugal);
        player.rep[Portugal] = 5;
        Check(BuyPatent(sim, player, Spain).has_value(), "a patent needs Favoured standing");
        player.rep[Portugal] = 20;
        Check(BuyPatent(sim, player, Portugal).has_value(),
              "the enemy must differ from the patron");
        Check(!BuyPatent(sim, player, Spain) && PatentActive(sim, player), "patent bought");

        // Only where the world has such a trader; otherwise the case is not counted.
        if (const Captain* spanish = TraderOf(Spain)) {
            Check(PatentAllows(sim, player, *spanish) && AtWar(sim, player, *spanish),
                  "patent makes a ship of the enemy a lawful target");
        }
        if (const Captain* english = TraderOf("english")) {
            Check(!PatentAllows(sim, player, *english),
                  "a ship of a third nation is not a lawful target");
        }

        player.rep[Portugal] = -5;
        Check(!PatentActive(sim, player), "a patent is revoked when the patron's standing drops");
        // Standing is restored first, so that the patent can only fail the next check by its date,
        // which is set ten ticks into the past.
        player.rep[Portugal] = 20;
        player.patentUntil = sim.clock.UtcTicks() - 10;
        Check(!PatentActive(sim, player), "a patent expires");
        player.patent.clear();
    }

    // The purse is filled again, so what the earlier stages spent does not matter. All three kinds
    // of fame start above zero, so a total of 0 shows that none was kept.
    void PaidSwitch() {
        VisitCapitalOf(Spain);
        player.rep[Spain] = 0;
        player.fameTrade = 300;
        player.fameCombat = 200;
        player.fameExplore = 100;
        player.gold = Purse;
        Check(SwitchNation(sim, player, Portugal, SwitchPaid).has_value(),
              "cannot swear allegiance to the nation you already serve");
        Check(GoesOverToSpain(SwitchPaid) && player.Fame() == 0,
              "paid switch: new nation, fame is gone");
    }

    void Letters() {
        // PaidSwitch left him Spanish. He has to be Portuguese again to take letters at Lisbon's
        // counterpart in this world, the Portuguese capital, and deliver them at the Spanish one.
        player.culture = Portugal;
        player.fameTrade = 100;
        VisitCapitalOf(Portugal);
        Check(!TakeLetters(sim, player, Spain) && HasLetters(sim, player),
              "letters taken at the own capital");
        VisitCapitalOf(Spain);
        Check(GoesOverToSpain(SwitchByLetters), "letters delivered: free allegiance");
    }

    // Letters also ended with a Spanish captain, hence the return to Portugal. The paid switch is
    // tried first and must be refused to a viceroy; the betrayal is then made from the same
    // position. Of 1000 combat fame more than 800 must remain, while trade fame falls to 0.
    void Betrayal() {
        player.culture = Portugal;
        player.title = Title::Viceroy;
        player.fameTrade = player.fameCombat = player.fameExplore = 1000;
        player.rep[Spain] = 0;
        VisitCapitalOf(Spain);
        Check(SwitchNation(sim, player, Spain, SwitchPaid).has_value(),
              "a viceroy cannot switch the light way");
        Check(GoesOverToSpain(SwitchByBetrayal) && player.fameCombat > 800 &&
                  player.fameTrade == 0 && player.Rep(Portugal) <= -100 && IsWantedBy(Portugal),
              "the viceroy's betrayal keeps military fame and costs the old standing");
    }

private:
    // The world's first computer trader of that nation, or null.
    const Captain* TraderOf(std::string_view nation) const {
        for (const CaptainPtr& captain : sim.Captains) {
            // A trader whose owner still exists is passed over, as are pirates and the navy.
            if (captain->isBot && !captain->isPirate && !captain->isNavy &&
                captain->owner.expired() && captain->culture == nation) {
                return captain.get();
            }
        }
        return nullptr;
    }

    // The capital must exist, as Ready has made sure.
    void VisitCapitalOf(std::string_view nation) { player.dockedPort = CapitalOf(sim, nation)->id; }

    bool IsWantedBy(std::string_view nation) const {
        return Access::Wanted(player, nation, sim.clock);
    }

    // True when the switch was not refused and the captain's nation really changed, so a silent
    // failure is caught too.
    bool GoesOverToSpain(SwitchMode mode) {
        return !SwitchNation(sim, player, Spain, mode) && player.culture == Spain;
    }

    // The order of these members matters: `sim` refers into `world`, and `player` comes from
    // seating a captain in `sim`. All three are set before the constructor's body calls Init.
    Sandbox world;
    WorldSim& sim = world.sim;
    Captain& player = *SeatPlayer(sim).captain;
};

}  // namespace

TestRun CrownSelfTest(int seed) {
    CrownChecks checks(seed);
    // Nothing is changed, and the caller hears of it as of a failure.
    if (!checks.Ready()) {
        return {.failures = {"no player or capitals"},
                .text = "[CROWN TEST] no player or capitals\n"};
    }
    checks.SetUp();
    checks.Warrants();
    checks.Patents();
    checks.PaidSwitch();
    checks.Letters();
    checks.Betrayal();

    // Copies just the TestRun part of the checks, which can outlive the sandbox.
    TestRun run = checks;
    for (const std::string& name : run.failures) {
        run.text += "[CROWN TEST] FAIL: " + name + "\n";
    }
    run.text += Format("[CROWN TEST] {0} ok, {1} failed\n", run.ok, run.failures.size());
    return run;
}

}  // namespace Korvane
