/*
 * Raises a human to his crown's next noble rank or title for a fee, and takes it back when that
 * crown's favour is lost. Both requests go the same way: the court where he lies, the next step on
 * the ladder, the conditions, the purse, and only then the changes, so a refusal costs him
 * nothing. Each grant records the crown in `titleCrown`, and the daily check judges him by that
 * crown alone. A refusal is an optional text, and an empty one means consent.
 */
#include "simulation/player/nobility.h"

#include "core/format.h"
#include "model/access.h"
#include "navigation/seat.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/royal_ships.h"

#include <algorithm>
#include <utility>

namespace Korvane {

namespace {

// A demotion falls back to a multiple of this.
constexpr int RanksToATier = 3;

// Standing exactly at `needed` is enough. Ranks and titles both put this test last, after
// commission and fame.
Refusal StandingBelow(const Captain& captain, const std::string& crown, float needed) {
    if (captain.Rep(crown) >= needed) return std::nullopt;
    return Format("Reputation needed with {0} not lower than {1:0}.", Access::NationName(crown),
                  needed);
}

// Gives only the first condition he fails, so he may meet the next one when he asks again.
Refusal UnfitForRank(const Captain& captain, const std::string& crown,
                     const Career::NobleReq& rank) {
    if (Refusal refusal = ServesAnotherCrown(captain, crown)) return refusal;
    // The permit is compared with the rank's own number, so a permit for rank 4 does not open rank
    // 5.
    if (captain.permit < rank.n) {
        return "First complete the Crown commission for this rank (three categories: trade, "
               "exploration, military).";
    }
    if (captain.Fame() < rank.fame) {
        return Format("For '{0}' fame is needed {1} (you have {2}).", rank.name, rank.fame,
                      captain.Fame());
    }
    return StandingBelow(captain, crown, rank.rep);
}

Refusal UnfitForTitle(const Captain& captain, const std::string& crown,
                      const Career::TitleReq& title) {
    // Only the barony asks for the whole noble ladder here; the other titles skip this test.
    if (title.t == Title::Baron && captain.noble < Career::NobleMax) {
        return Format("The barony is given after the noble titles: first the rank '{0}'.",
                      Career::NobleNames.back());
    }
    // Only a title ties him here: a knight may take his first from any crown.
    if (Career::Active(captain)) {
        if (Refusal refusal = ServesAnotherCrown(captain, crown)) return refusal;
    }
    if (captain.Fame() < title.fame) {
        return Format("Fame needed {0} (you have {1}).", title.fame, captain.Fame());
    }
    // The weakest of the three counts: fame of 300, 250 and 90 fails a `branch` of 100.
    if (std::min({captain.fameTrade, captain.fameCombat, captain.fameExplore}) < title.branch) {
        return Format("At least needed {0} fame of each kind: trade, combat and exploration.",
                      title.branch);
    }
    return StandingBelow(captain, crown, title.rep);
}

// An empty `titleCrown` means that no crown has raised him yet, so there is nothing to lose.
// Demote and StripTitle leave the field set, so a captain still in disfavour is judged again at
// the next check.
bool OutOfFavour(const WorldSim& sim, const Captain& captain) {
    return !captain.titleCrown.empty() &&
           (captain.Rep(captain.titleCrown) < Career::CrownFailStanding ||
            Access::Fined(captain, captain.titleCrown, sim.clock));
}

void Demote(const WorldSim& sim, Captain& captain) {
    // Integer division rounds down to the full tier: rank 5 becomes 5 / 3 * 3 = 3, rank 2 becomes
    // 0 and rank 6 stays. `exchange` hands back the old rank for the message.
    const int held = std::exchange(captain.noble, captain.noble / RanksToATier * RanksToATier);
    // At a full tier nothing changes, which keeps the daily check from repeating the message.
    if (held == captain.noble) return;
    Notify(sim, captain,
           "The Crown has withdrawn its favor: " + Career::NobleName(held) + " → " +
               Career::NobleName(captain.noble) + ".");
}

// Any title but the barony turns into ExDuke. The noble ranks are untouched. The old title is kept
// in `held` because the message names it after the field has changed.
void StripTitle(WorldSim& sim, Captain& captain) {
    const Title held = captain.title;
    captain.title = held == Title::Baron ? Title::ExBaron : Title::ExDuke;
    RemoveRoyalShips(sim, captain);
    Notify(sim, captain,
           "The Crown has stripped you of the title (" + Career::TitleName(held) + "): you are " +
               Career::TitleName(captain.title) +
               ". The Crown ship and its slot have been returned.");
}

}  // namespace

Refusal RequestNoble(WorldSim& sim, Captain& captain) {
    Refusal refusal;
    const PortData* court =
        HereAtCourt(sim, captain, refusal,
                    "Noble titles are granted by the Crown at the palace of its capital.");
    if (!court) return refusal;
    const auto rank = Career::NextNoble(captain);
    if (!rank) return "Above the noble titles is the barony.";
    if (Refusal unfit = UnfitForRank(captain, court->culture, *rank)) return unfit;
    if (captain.gold < rank->fee) return Format("Fee needed: {0} gold", rank->fee);

    captain.gold -= rank->fee;
    captain.noble = rank->n;
    captain.titleCrown = court->culture;
    // Drops the single `quest`; the tavern's deliveries are in the separate list `quests` and
    // stay.
    captain.quest.reset();
    Notify(sim, captain, "The Crown grants you the rank: " + Career::NobleName(rank->n) + "!");
    return std::nullopt;
}

Refusal RequestTitle(WorldSim& sim, Captain& captain) {
    Refusal refusal;
    const PortData* court = HereAtCourt(
        sim, captain, refusal,
        "Titles are granted only by the Crown: of Portugal, Spain, England, France or Turkey.");
    if (!court) return refusal;
    const auto title = Career::NextTitle(captain);
    if (!title) return "There is no title above this.";
    if (Refusal unfit = UnfitForTitle(captain, court->culture, *title)) return unfit;
    if (captain.gold < title->fee)
        return Format("Fee to the treasury needed: {0} gold", title->fee);

    captain.gold -= title->fee;
    // Must be set before GrantRoyalShip, which picks the ship's class from the captain's present
    // title.
    captain.title = title->t;
    captain.titleCrown = court->culture;
    GrantRoyalShip(captain, *court);
    Notify(sim, captain,
           "The Crown grants you the title: " + Career::TitleName(title->t) +
               "! A Crown ship with its own slot awaits you in the capital's reserve. The manor "
               "has been expanded, Crown caravans are available.");
    return std::nullopt;
}

// Goes through the seats, so a captain without one is not judged. An active title shields the
// ranks, since one call takes either the title or ranks from a man, not both. A title spared
// during a battle is tested afresh at the next call.
void CheckTitles(WorldSim& sim) {
    for (const auto& seat : sim.seats) {
        Captain& captain = *seat->captain;
        if (!OutOfFavour(sim, captain)) continue;
        if (!Career::Active(captain)) {
            Demote(sim, captain);
        } else if (!captain.inBattle) {
            // A battle counts on its ships staying in their places; the crown can wait a day.
            StripTitle(sim, captain);
        }
    }
}

}  // namespace Korvane
