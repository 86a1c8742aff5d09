/*
 * Checks whether a ship may join or leave a fleet, then settles what she carried. The checks for
 * Leadership and cargo change nothing, while MakeRoomInFleet may bring a captain over from the
 * manor. Sailors pass from ship to ship through free berths, and those without one are added to
 * the port's.
 */
#include "simulation/player/fleet_changes.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/gold.h"
#include "model/provisions.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/manor.h"
#include "simulation/shipping/voyage_costs.h"

#include <cmath>
#include <utility>

namespace Korvane {

Refusal FleetLeadMsg(const Captain& captain) {
    const int ships = Count(captain.ships);
    if (ships >= Captain::FleetLimit) return "The fleet already has 5 ships.";
    if (ships < FleetCap(LeadershipPoints(captain))) return std::nullopt;
    return Format("Leadership {0} is required to command {1} ships.",
                  CeilToInt(LeadForFleet(ships + 1)), ships + 1);
}

Refusal MakeRoomInFleet(const WorldSim& sim, Captain& captain, std::string_view noCaptain) {
    // Asked first, so that a refusal for Leadership leaves the manor as it was. Success may move a
    // captain for good, so callers should make their other checks before this one.
    if (Refusal refusal = FleetLeadMsg(captain)) return refusal;
    if (Count(captain.ships) < captain.MaxShips()) return std::nullopt;
    PersonPtr commander = TakeCaptain(sim, captain);
    if (!commander) return Refusal(noCaptain);
    captain.captains.push_back(std::move(commander));
    return std::nullopt;
}

bool CargoFitsWithout(const Captain& captain, const Ship& leaving) {
    return captain.CargoUsed() <= Max(Hold(captain) - ShipNetHold(leaving), 0);
}

Refusal CargoFitsAfterSwap(const Captain& captain, const Ship& leaving, const Ship& joining) {
    // With a hold of 100, a ship of 60 leaving and one of 40 joining, 80 remain, and a cargo of 90
    // is refused.
    const int hold = Hold(captain) + ShipNetHold(joining) - ShipNetHold(leaving);
    if (captain.CargoUsed() <= Max(hold, 0)) return std::nullopt;
    return "The cargo will not fit: unload some goods first.";
}

ShipPtr SwapFleetShip(WorldSim& sim, Captain& captain, const PortData& port, int shipIdx,
                      ShipPtr joining) {
    // The new ship must be in the fleet before the next two calls, which reckon berths and
    // provisions from the ships it then has.
    const ShipPtr leaving = std::exchange(captain.ships[shipIdx], joining);
    CrewMove(sim, captain, port, *joining, std::exchange(leaving->crew, 0));
    ProvFit(captain);
    return leaving;
}

void CrewMove(WorldSim& sim, Captain& captain, const PortData& port, Ship& into, int crew) {
    // With 120 men, 80 berths in `into` and 15 elsewhere, 25 go ashore. The fleet's walk meets
    // `into` again, but by then she is full or no men are left.
    const int ashore = BoardFleet(captain, BoardShip(into, crew));
    State(sim, port).sailors += static_cast<float>(ashore);
}

int FreeBerths(const Ship& ship) {
    return Max(CrewCapOf(ship) - ship.crew, 0);
}

int BoardShip(Ship& ship, int men) {
    const int taken = Min(men, FreeBerths(ship));
    ship.crew += taken;
    return men - taken;
}

int BoardFleet(Captain& captain, int men, const Ship* except) {
    for (const ShipPtr& ship : captain.ships) {
        if (ship.get() != except) men = BoardShip(*ship, men);
    }
    return men;
}

int ProvFit(Captain& captain) {
    // NaN fails every comparison, so without this test it would pass the capacity check and spoil
    // the refund.
    if (!ProvModel || ProvMeasure || std::isnan(captain.prov)) return 0;
    const float capacity = ProvCap(captain);
    if (captain.prov <= capacity) return 0;
    const int refund = FloorToInt((captain.prov - capacity) * ProvRationGold * 0.5f);
    captain.prov = capacity;
    AddGold(captain.gold, refund);
    return refund;
}

}  // namespace Korvane
