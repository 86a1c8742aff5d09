/*
 * Refits a ship in place for gold. RefitShip refuses what can be judged before any change, prices
 * the order, then applies it and weighs the whole fleet. If the fleet is overladen, the ship gets
 * her old state back and nothing is paid. Gold moves only once the refit stands.
 */
#include "simulation/player/ship_refit.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/refit.h"
#include "simulation/core/funds.h"
#include "simulation/core/trade.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/shipyard.h"

#include <cmath>

namespace Korvane {

namespace {

Refusal Unbuildable(const Ship& ship, const RefitOrder& order, const Captain& captain) {
    if (!std::isfinite(order.provDays)) return Refusal(NoDaysMsg);
    if (Refusal refusal = RefitCheck(ship, order.caliber)) return refusal;
    const int fewest = MinCrewForRefit(ship, captain, order.gunsPct, order.caliber);
    // A crewCap below 1 skips this test. With 40 berths needed, 30 is refused, while 40 and 0
    // pass.
    if (order.crewCap < 1 || order.crewCap >= fewest) return std::nullopt;
    return Format(
        "The crew quarters are too small for this armament: at least {0} berths are needed.",
        fewest);
}

// Call this after ApplyRefit: both tests read the captain's fleet as it stands at that moment.
Refusal Overladen(const Captain& captain) {
    if (const int excess = ExcessWeight(captain); excess > 0) {
        return Format(
            "The refit exceeds the hull displacement by {0} t: reduce guns, crew berths "
            "or provisions hold.",
            excess);
    }
    if (Hold(captain) < captain.CargoUsed()) {
        return "The cargo will not fit after the refit: free some hold first.";
    }
    return std::nullopt;
}

}  // namespace

int RefitCost(const Ship& ship, int crewCap, float provDays, int gunsPct, std::string_view caliber,
              const Captain& captain) {
    return RefitCostOf(ship, {crewCap, provDays, gunsPct, std::string(caliber)}, captain);
}

Refusal RefitShip(WorldSim& sim, Captain& captain, int shipIdx, int crewCap, float provDays,
                  int gunsPct, std::string_view caliber) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    // An empty list is how a port without a yard shows itself.
    if (YardList(sim, *port).empty()) return "There is no shipyard in this port.";
    if (!HasIndex(captain.ships, shipIdx)) return Refusal(NoSuchShipMsg);
    Ship& ship = *captain.ships[shipIdx];
    const RefitOrder order{crewCap, provDays, gunsPct, std::string(caliber)};
    if (Refusal unbuildable = Unbuildable(ship, order, captain)) return unbuildable;
    // Priced before ApplyRefit, from the ship as she was; a cost of 0 means that the order changes
    // nothing.
    const int cost = RefitCostOf(ship, order, captain);
    if (cost < 1) return "Nothing to change.";
    if (captain.gold < cost) return Format("Not enough gold: the refit costs {0}.", cost);

    // The weights are the whole fleet's, so the refit is tried and may have to be undone.
    const Ship before = ship;
    ApplyRefit(ship, order, captain);
    if (Refusal overladen = Overladen(captain)) {
        // Assigned into the same Ship object, so whoever shares the pointer sees the old state
        // again.
        ship = before;
        return overladen;
    }
    captain.gold -= cost;
    PortFund(sim, captain, *port, cost);
    ProvFit(captain);
    return std::nullopt;
}

}  // namespace Korvane
