/*
 * Moves a captain from one crown to another and settles what he loses by it. TakeLetters stores a
 * destination and a time stamp in the captain, and HasLetters later judges from those two whether
 * the letters still hold. SwitchNation makes its checks first, then takes any fee, and then lets
 * ApplySwitch strip the honours, rewrite fame and standing, and change the culture and home port.
 * Since every refusal comes before the first change, a refused captain keeps his gold and rank. An
 * empty Refusal means success.
 */
#include "simulation/player/allegiance.h"

#include "core/format.h"
#include "model/access.h"
#include "simulation/core/seats.h"
#include "simulation/core/startup.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/reserve.h"
#include "simulation/player/royal_ships.h"

namespace Korvane {

namespace {

constexpr float TraitorStandingAbroad = -30;
constexpr float TraitorWelcome = 20;
constexpr float TraitorFameKept = 0.9f;

// Goes by the port's owner, not its culture, and by Here0, so a port that is closed to the captain
// still counts.
bool InCapitalOf(const WorldSim& sim, const Captain& captain, std::string_view nation) {
    const PortData* port = Here0(sim, captain);
    return port && NationCap(*port) && port->owner == nation;
}

// Clearing `title` and `switchTo` wipes what WayBarred tests, so this must run after it. It also
// spends the letters: one set serves for one oath.
void GiveUpHonours(WorldSim& sim, Captain& captain) {
    RemoveRoyalShips(sim, captain);
    captain.switchTo.clear();
    captain.quest.reset();
    captain.titleCrown.clear();
    captain.title = Title::None;
    captain.noble = 0;
    captain.permit = 0;
}

// Reads the old crown from `culture`, so it must run before ApplySwitch overwrites that. Combat
// and exploration fame keep nine tenths, so 250 becomes 225.
void Betray(const WorldSim& sim, Captain& captain, const std::string& to) {
    captain.fameTrade = 0;
    for (int* fame : {&captain.fameCombat, &captain.fameExplore}) {
        *fame = RoundToInt(static_cast<float>(*fame) * TraitorFameKept);
    }
    // Lowers a standing to -30 but does not lift a worse one: 45 becomes -30, while -60 stays. The
    // loop may also touch the old and the new crown, so their own values have to be written after
    // it.
    for (const std::string_view nation : CrownNations) {
        const float standing = Min(captain.Rep(nation), TraitorStandingAbroad);
        captain.rep[std::string(nation)] = standing;
    }
    captain.rep[captain.culture] = -Access::MaxStanding;
    captain.wantedUntil[captain.culture] = sim.clock.UtcTicks() + Ticks(Access::WantedHours);
    captain.rep[to] = TraitorWelcome;
    Notify(sim, captain,
           "You betrayed " + Access::NationName(captain.culture) + " and entered the service of " +
               Access::NationName(to) + ".");
}

// Standing is reset with the old and the new nation; what the captain has with others stays as it
// was.
void StartAfresh(const WorldSim& sim, Captain& captain, const std::string& to) {
    captain.fameTrade = captain.fameCombat = captain.fameExplore = 0;
    captain.rep[captain.culture] = 0;
    captain.rep[to] = 0;
    Notify(sim, captain,
           "You swore allegiance to " + Access::NationName(to) +
               ": fame and standing start from zero.");
}

void ApplySwitch(WorldSim& sim, Captain& captain, const std::string& to, bool betray) {
    GiveUpHonours(sim, captain);
    if (betray) {
        Betray(sim, captain, to);
    } else {
        StartAfresh(sim, captain, to);
    }
    captain.culture = to;
    // If the nation has no capital, the former home port is kept.
    if (const PortData* capital = CapitalOf(sim, to)) captain.homePort = capital->id;
    RefreshStanding(sim, captain);
}

// Betrayal needs the viceroy's title, while the other ways need a captain without an active
// career. Letters must also be unexpired and name this very court. A mode that is neither betrayal
// nor letters is treated as the paid way.
Refusal WayBarred(const WorldSim& sim, const Captain& captain, std::string_view to, int mode) {
    if (mode == SwitchByBetrayal) {
        if (captain.title != Title::Viceroy) return "Only a viceroy can betray his crown.";
    } else if (!CanSwitchLight(captain)) {
        return "A title binds you to the Crown: only the viceroy's betrayal can break it.";
    } else if (mode == SwitchByLetters && !(HasLetters(sim, captain) && captain.switchTo == to)) {
        return "You carry no letters for this court.";
    }
    return std::nullopt;
}

}  // namespace

// A captain with 1,000 fame pays 3,000 + 500 = 3,500.
int SwitchFee(const Captain& captain) {
    return 3000 + captain.Fame() / 2;
}

bool CanSwitchLight(const Captain& captain) {
    return !Career::Active(captain);
}

// Letters run for 7 * 24 = 168 hours from the stamp. Expired ones stay in `switchTo`, so test for
// letters here and not by that field alone.
bool HasLetters(const WorldSim& sim, const Captain& captain) {
    return !captain.switchTo.empty() &&
           HoursLeft(sim, captain.switchStamp + Ticks(LettersDays * 24)) > 0;
}

Refusal TakeLetters(WorldSim& sim, Captain& captain, std::string_view to) {
    if (!InCapitalOf(sim, captain, captain.culture)) {
        return "The letters are taken at the palace of your own capital.";
    }
    if (!IsCrown(to) || to == captain.culture) return "Choose another nation.";
    if (!CanSwitchLight(captain)) return "A title binds you to the Crown.";
    // Letters to another court replace these; the same letters are not sealed twice.
    if (HasLetters(sim, captain) && captain.switchTo == to) {
        return "You carry sealed letters to " + Access::NationName(to) +
               ": deliver them at its capital.";
    }

    captain.switchTo = to;
    captain.switchStamp = sim.clock.UtcTicks();
    Notify(sim, captain,
           Format("You carry sealed letters to the court of {0}. Deliver them at its capital "
                  "within {1} days.",
                  Access::NationName(to), LettersDays));
    return std::nullopt;
}

Refusal SwitchNation(WorldSim& sim, Captain& captain, std::string_view to, int mode) {
    if (!InCapitalOf(sim, captain, to)) {
        return "Swear allegiance at the palace of the new capital (" + Access::NationName(to) +
               ").";
    }
    if (to == captain.culture) return "You already serve this nation.";
    // InCapitalOf has already found the port; this asks in addition whether it receives him, and
    // passes on its reason if not.
    if (Refusal closed; !Here(sim, captain, closed)) return closed;
    if (!Caravans(sim, captain).empty() || ReserveAny(captain)) {
        return "Dismiss your Crown caravans and reserve ships first.";
    }
    if (Refusal refusal = WayBarred(sim, captain, to, mode)) return refusal;

    const bool betray = mode == SwitchByBetrayal;
    // Letters cost nothing here. For the other ways the price is checked and paid last, when no
    // refusal can follow.
    if (mode != SwitchByLetters) {
        const int fee = betray ? ViceroyBetrayalFee : SwitchFee(captain);
        if (captain.gold < fee) return Format("Not enough gold: {0}.", fee);
        captain.gold -= fee;
    }
    // The copy matters: `to` is a view and might point into `switchTo`, which GiveUpHonours
    // clears.
    ApplySwitch(sim, captain, std::string(to), betray);
    return std::nullopt;
}

}  // namespace Korvane
