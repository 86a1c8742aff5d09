/*
 * Plays through the game's rules with one player at Lisbon in a sandbox world and records which
 * expectations hold. The checks share that player, so they run in a fixed order and hand on his
 * gold, cargo and ships; those that need a special state set it up themselves, and several put it
 * back. Actions return a reason when they refuse, so a negated call such as !Buy means success.
 * SelfTest runs the checks, then copies out the results and adds the report text.
 */
#include "reports/self_test.h"

#include "core/format.h"
#include "core/scope.h"
#include "core/text.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/crew.h"
#include "model/loadout.h"
#include "model/provisions.h"
#include "navigation/seat.h"
#include "reports/sandbox.h"
#include "simulation/core/assortment.h"
#include "simulation/core/assortment_rules.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/needs.h"
#include "simulation/core/port_state.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/core/trade.h"
#include "simulation/player/port_services.h"
#include "simulation/player/rumors.h"
#include "simulation/player/shipyard.h"
#include "simulation/player/tavern.h"
#include "simulation/shipping/attack_rules.h"
#include "simulation/shipping/encounter_results.h"

namespace Korvane {
namespace {

constexpr int Purse = 10000;
constexpr int WineNeed = 40;  // casks: more than the trades sell back

class RuleChecks : public TestRun {
public:
    explicit RuleChecks(int seed) : world(seed) {
        // The player already has his seat here, because the members below are initialised before
        // this body runs.
        Init(sim);
        // The trades are checked on wine at Lisbon, whichever goods this world's Lisbon stocks:
        // she sells it, and wants some back, since a port buys what it exports only to fill a need.
        const GoodDef& wine = *Eco::Good("wine");
        if (!Sells(sim, lisboa, wine)) PutOnSale(*sim.tables, lisboa, {&wine, 1});
        AddNeed(sim, lisboa, wine, WineNeed, false);
        player.dockedPort = lisboa.id;
        player.gold = Purse;
    }

    // A round trip of twenty casks costs the spread, and no more than a thousand.
    void Trade() {
        player.cargo.clear();
        Check(!Buy(sim, player, "wine", 20) && player.Cargo("wine") == 20, "buy 20 wine");
        Check(player.gold < Purse, "gold deducted");
        Check(!Sell(sim, player, "wine", 20) && player.Cargo("wine") == 0, "sell 20 wine");
        // Twenty casks bought and sold must leave between 9001 and 9999: a loss of at least 1, so
        // that trading back and forth earns nothing, and of at most 999.
        Check(player.gold >= Purse - 999 && player.gold <= Purse - 1,
              "spread: we sell cheaper than we bought");
        // An order beyond the hold is not refused but cut down, so the call succeeds and the cargo
        // still fits.
        Check(!Buy(sim, player, "wine", 99999) && player.CargoUsed() <= Hold(player),
              "the hold does not overflow");
    }

    void Commission() {
        // Moves the player to the nearest port for this check alone; later checks buy at Lisbon
        // again. The quest below reads its destination from the changed value, so this must come
        // first.
        const ScopedValue docked(player.dockedPort, Near(sim, lisboa).at(0)->id);
        player.cargo = {{"wine", 5}};
        player.gold = Purse;
        player.quests.push_back({.id = "t1",
                                 .title = "test",
                                 .from = lisboa.id,
                                 .to = player.dockedPort,
                                 .good = "wine",
                                 .qty = 5,
                                 .reward = 1000,
                                 .deadline = Now(sim) + 10});
        CheckQuests(sim, player);
        // The five casks are gone and the purse is 10000 + 1000 = 11000. Shipyard and the tavern
        // draw on this gold, as nothing refills it after this.
        Check(player.quests.empty() && player.gold == Purse + 1000 && player.Cargo("wine") == 0,
              "commission: cargo delivered, reward received");
    }

    void Plunder() {
        Captain victim = TestCaptain("t_loot", {});
        // Changes the victim as well as asking: it docks him, lets ClearLooted act and reports
        // whether protection is left.
        const auto isProtectedIn = [&](const char* port) {
            victim.dockedPort = port;
            ClearLooted(sim, victim);
            return victim.lootedUntil > 0;
        };
        victim.destPort = "venezia";
        MarkLooted(sim, victim);
        Check(victim.lootedUntil > Now(sim), "a plundered ship is protected");
        // Lisbon has to be tried before Venice, since lifting sets the protection to 0 and would
        // leave the other check nothing to test.
        Check(isProtectedIn("lisboa"), "another port does not lift the protection");
        Check(!isProtectedIn("venezia"), "the trade port lifts the protection");
        MarkLooted(sim, victim);
        // It must lie in the past and yet above 0, which means no protection.
        victim.lootedUntil = Now(sim) / 2;
        Check(!isProtectedIn(""), "the protection expires after at most LootedProtectDays");
        Check(MaxCargoLoss <= 0.5f, "a victim loses at most half of the cargo");
    }

    void Ammunition() {
        Loadout guns = Loadout::Default("galleon", Role::Warship);
        const int war = guns.AmmoCapShots('w');
        const int exploration = guns.AmmoCapShots('e');
        const int trade = guns.AmmoCapShots('t');
        // The allowance of one shot is for rounding: trade 10, exploration 20 and war 41 would
        // still pass.
        Check(war >= 1 && std::abs(war - 2 * exploration) <= 1 &&
                  std::abs(exploration - 2 * trade) <= 1,
              "ammo stock: war 2x exploration 2x trade");
        guns.FillAmmo('w');
        Check(std::abs(guns.AmmoTotal() - war) <= 1 && guns.AmmoFraction('w') > 0.99f, "ammo fill");
        // Exploration holds about twice the trade stock, so the clamp has something to take away.
        guns.FillAmmo('e');
        guns.ClampAmmo('t');
        Check(guns.AmmoTotal() <= trade + 1, "ammo clamp to the profile");
    }

    // Each level costs the square of the next over ten; a skill stops at its limit, and a tavern
    // captain's limits are his own.
    void LevelCost() {
        // The cost is 31 * 31 / 10 = 96.1, and exactly that much must reach 31.
        Check(FloorToInt(GunneryAfter(Skills::LevelCost(30))) == 31, "30 -> 31 costs 31^2/10 XP");
    }

    void SkillLimits() {
        Check(GunneryAfter(1e6f) == 100, "a skill stops at its limit");
        // Levels 31 to 100 cost 32889.5 together, the last of them 1000. With 32800 the skill is
        // 89.5 short and must stop between 99 and 100.
        const float almost = GunneryAfter(32800);
        Check(almost > 99 && almost < 100, "about 32 890 XP take a skill from 30 to 100");
        // Set after the checks above, which need the limit of 100, and it stays set: gunnery is
        // the marked skill and gets 90, rowing is unmarked and gets 60.
        skills.cap = Skills::Encode(0, 1 << int(Skill::Gunnery));
        Check(GunneryAfter(1e6f) == 90 && skills.CapOf(Skill::Rowing) == 60,
              "a tavern captain's per-skill limits");
    }

    void Standing() {
        Access::Penalize(player, "spanish", 40, 10, sim.clock);
        Check(Contains(ClosedBy("spanish"), "Attack penalty"), "a fine closes the nation's ports");
        Check(!Buy(sim, player, "wine", 1), "another nation's port is unaffected");
        // Fines and reputation both close ports, so both are emptied here and reputation is then
        // tried by itself.
        player.fineUntil.clear();
        player.rep.clear();
        Check(ClosedBy("spanish").empty(), "after the fine is lifted the port is open");
        player.rep["spanish"] = Access::BadThreshold - 1;
        Check(Contains(ClosedBy("spanish"), "reputation"), "bad reputation closes ports");
        // Otherwise the low standing would stay with the player for the checks that follow.
        player.rep.clear();
    }

    void Clothing() {
        // Each case is worn for one turn of the loop. A port counts as open when ClosedBy gives no
        // reason.
        const struct {
            Dress dress;
            const char* culture;
            bool admitted;
            const char* name;
        } cases[] = {
            {Dress::EuropeanFormal, "ottoman", false, "European clothing: Muslim port closed"},
            {Dress::Eastern, "ottoman", true, "Eastern clothing: Muslim port open"},
            {Dress::Eastern, "portuguese", false, "Eastern clothing: European port closed"},
            {Dress::EuropeanCasual, "portuguese", false, "plain clothes: European port closed"},
            {Dress::EuropeanFormal, "portuguese", true, "formal clothes: European port open"}};
        for (const auto& [dress, culture, admitted, name] : cases) {
            const ScopedValue worn(player.dress, dress);
            Check(ClosedBy(culture).empty() == admitted, name);
        }
    }

    void Shipyard() {
        const std::string cls = YardList(sim, lisboa).at(0);
        // One ship and no captain: the state in which a second ship must be refused.
        player.ships.resize(1);
        player.captains.clear();
        Check(BuyShip(sim, player, cls).has_value(),
              "fleet is full: a ship cannot be bought without a captain");

        float& leadership = player.skills.v[Skill::Leadership];
        // Lifts leadership to at least 45 until the end of this check, and leaves a higher level
        // as it is.
        const ScopedValue raised(leadership, Max(leadership, 45));
        player.captains.push_back(std::make_shared<Person>(Person{"tc", "t", "captain"}));
        const int gold = player.gold;
        Check(!BuyShip(sim, player, cls) && player.ships.size() == 2 && player.gold < gold,
              "with a captain the ship is bought");
        // Index 1 is the ship just bought, so the flagship remains for TavernAndShops.
        Check(!SellShip(sim, player, 1) && player.ships.size() == 1, "ship sold");
        player.captains.clear();
    }

    void TavernAndShops() {
        Ship& flagship = *player.ships.front();
        const int crew = Crew(player);
        // Makes room for the hands to be hired. From 45 the crew falls to 25, and hiring must
        // bring it above that; the floor stops a small crew from going below 0.
        flagship.crew = Max(flagship.crew - 20, 0);
        Check(!HireSailors(sim, player, 10) && Crew(player) > crew - 20, "hiring sailors");

        // Forgets an earlier treat, so that the first call counts as today's first and the second
        // can be refused.
        State(sim, lisboa).treated.erase(player.id);
        std::vector<Rumor> heard;
        Check(!TreatAll(sim, player, heard) && !heard.empty(), "treating: rumors received");
        Check(TreatAll(sim, player, heard).has_value(),
              "a second treat on the same day is forbidden");

        SetSupplies(player, 5);
        // 5 and 10 make 15; testing for more than 14 leaves room for rounding.
        Check(!Resupply(sim, player, 10) && Supplies(player) > 14, "provisions replenished");
        Check(Equip(sim, player, Dress::Eastern).has_value(), "cannot wear what you do not have");
        Check(!BuyItem(sim, player, "dress_eastern") && !Equip(sim, player, Dress::Eastern),
              "bought and put on the Eastern costume");
    }

    void Bots() {
        const auto atSea = std::ranges::count_if(sim.Captains, [](const CaptainPtr& captain) {
            return captain->isBot && captain->state == CaptainState::Sailing;
        });
        // The player sits among the captains too and is taken off. The number at sea is reported
        // but does not decide the check.
        const int bots = Count(sim.Captains) - 1;
        Check(bots > 0, Format("bots created: {0}, at sea: {1}", bots, atSea));
    }

private:
    // Starts from 30 at each call, so the calls do not add up, though a limit set on skills
    // carries over.
    float GunneryAfter(float xp) {
        skills.v[Skill::Gunnery] = 30;
        skills.AddXp(Skill::Gunnery, xp);
        return skills.v[Skill::Gunnery];
    }

    // Why that culture's ports turn the player away; empty when they do not.
    std::string ClosedBy(std::string_view culture) const {
        return Access::Evaluate(player, culture, sim.clock).value_or("");
    }

    // The world must stay first, since sim, player and lisboa are references that are set from it
    // in this order.
    Sandbox world;
    Skills skills;  // of no one
    WorldSim& sim = world.sim;
    Captain& player = *SeatPlayer(sim).captain;
    const PortData& lisboa = world.PortOf("lisboa");
};

}  // namespace

TestRun SelfTest(int seed) {
    RuleChecks checks(seed);
    checks.Trade();
    checks.Commission();
    checks.Plunder();
    checks.LevelCost();
    checks.Ammunition();
    checks.SkillLimits();
    checks.Standing();
    checks.Clothing();
    checks.Shipyard();
    checks.TavernAndShops();
    checks.Bots();

    // Copies just the TestRun part, the counts and failures, so the result does not depend on the
    // sandbox world, which ends with this function.
    TestRun run = checks;
    for (const std::string& name : run.failures) {
        run.text += "[SELFTEST] FAIL: " + name + "\n";
    }
    run.text += Format("[SELFTEST] OK {0}, failures {1}\n", run.ok, run.failures.size());
    return run;
}

}  // namespace Korvane
