/*
 * Sells a privateer's patent, ends it, and moves standings when it is used. The patent is three
 * fields of the captain, the patron, the enemy and the end time, and an empty patron means that he
 * has none. BuyPatent makes all its checks before it takes gold or writes a field. A patent that
 * has lapsed stays in the fields until ExpirePatent clears it or a new purchase overwrites it.
 */
#include "simulation/player/patents.h"

#include "core/format.h"
#include "model/access.h"
#include "simulation/core/seats.h"
#include "simulation/core/trade.h"
#include "simulation/core/war.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/capitals.h"
#include "simulation/player/crown_law.h"

namespace Korvane {

namespace {

// Standing of exactly 11 is enough.
constexpr float FavouredStanding = 11;

// The three fields go together, so that no enemy or end time outlives its patron.
void ClearPatent(Captain& captain) {
    captain.patent.clear();
    captain.patentEnemy.clear();
    captain.patentUntil = 0;
}

Refusal DistrustedBy(const WorldSim& sim, const Captain& captain, const std::string& patron) {
    if (captain.Rep(patron) < FavouredStanding) {
        return "Standing with " + Access::NationName(patron) + " must be at least Favoured.";
    }
    if (Access::Wanted(captain, patron, sim.clock) || Access::Fined(captain, patron, sim.clock)) {
        return "The crown does not issue patents to the wanted.";
    }
    return ServesAnotherCrown(captain, patron);
}

}  // namespace

// CourtDiplomacy takes off up to a fifth as it rises to 1: at 0.5 the price is 2500 * 0.9 = 2250.
int PatentPrice(const Captain& captain) {
    return RoundToInt(PatentCost * (1 - 0.2f * CourtDiplomacy(captain)));
}

double PatentLeftHours(const WorldSim& sim, const Captain& captain) {
    return captain.patent.empty() ? 0 : HoursLeft(sim, captain.patentUntil);
}

Refusal BuyPatent(WorldSim& sim, Captain& captain, std::string_view enemy) {
    const PortData* port = Here0(sim, captain);
    if (!port || !NationCap(*port)) return "A patent is granted at the palace of a capital.";
    // Comes after the palace test, so a man in the wrong place hears about the palace first.
    if (Refusal closed; !Here(sim, captain, closed)) return closed;
    // The patron is the port's owner, whereas ranks and titles go by its culture.
    const std::string& patron = port->owner;
    if (!IsCrown(enemy) || enemy == patron) return "Choose another nation as the enemy.";
    if (PatentActive(sim, captain)) {
        return "You already hold a patent of " + Access::NationName(captain.patent) + ".";
    }
    if (Refusal refusal = DistrustedBy(sim, captain, patron)) return refusal;
    const int price = PatentPrice(captain);
    if (captain.gold < price) return Format("Not enough gold: {0}.", price);

    captain.gold -= price;
    captain.patent = patron;
    captain.patentEnemy = enemy;
    // 7 * 24 = 168 hours, counted on the UTC clock and not in game days.
    captain.patentUntil = sim.clock.UtcTicks() + Ticks(PatentDays * 24);
    Notify(sim, captain,
           Format("Privateer patent of {0}: you may attack the ships of {1} for {2:0} days.",
                  Access::NationName(patron), Access::NationName(enemy), PatentDays));
    return std::nullopt;
}

Refusal CancelPatent(WorldSim&, Captain& captain) {
    if (captain.patent.empty()) return "No patent.";
    ClearPatent(captain);
    return std::nullopt;
}

// A target without a nation changes no standing at all, the patron's included. `patent` names who
// is pleased, so call this before the patent is cleared.
void PatentStrike(const WorldSim& sim, Captain& privateer, const Captain& target) {
    const std::string nation = Nation(target);
    if (nation.empty()) return;
    LoseStanding(privateer, nation, 3);
    Access::Gain(privateer, privateer.patent, 1, sim.clock);
}

void ExpirePatent(const WorldSim& sim, Captain& captain) {
    if (captain.patent.empty() || PatentActive(sim, captain)) return;
    // Hours still left on a patent that no longer holds mean that something other than time ended
    // it. This has to be read before ClearPatent, after which the hours are 0.
    Notify(sim, captain,
           PatentLeftHours(sim, captain) > 0
               ? "Your privateer patent is revoked: the crown no longer trusts you."
               : "Your privateer patent has expired.");
    ClearPatent(captain);
}

}  // namespace Korvane
