/*
 * Swaps a ship of the fleet for a new one from the yard. The two functions that take an index
 * share the checks in HereToReplace and Obstacle, then let Exchange settle the gold, fill the old
 * ship's slot and rehouse her crew. One sets her sale price against the cost, the other adds
 * freight and sends her off. ReplaceShip has checks of its own for a fleet of one. The captain
 * pays and the fleet changes only after the checks have passed.
 */
#include "simulation/player/ship_replacement.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/gold.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"
#include "simulation/core/trade.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/freight.h"
#include "simulation/player/shipyard.h"

#include <utility>

namespace Korvane {

namespace {

// The port here, if its yard can replace that ship with that class.
const PortData* HereToReplace(WorldSim& sim, const Captain& captain, int shipIdx,
                              std::string_view cls, Refusal& refusal) {
    // This switch holds back the two functions that take an index; ReplaceShip does not consult
    // it.
    if (!ReplaceAnyOn) {
        refusal = "Ship replacement is not available.";
        return nullptr;
    }
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return nullptr;
    // The callers go on to read that ship and price that class, so both must be known to exist
    // here.
    refusal =
        HasIndex(captain.ships, shipIdx) ? YardLacks(sim, *port, cls) : Refusal(NoSuchShipMsg);
    return refusal ? nullptr : port;
}

// `cost` is what he pays after whatever the old ship fetches.
Refusal Obstacle(const Captain& captain, int shipIdx, std::string_view cls, int cost,
                 bool dismiss) {
    if (captain.gold < cost) {
        return Format("Not enough gold: {0} more needed.", std::int64_t{cost} - captain.gold);
    }
    const ReplacementNeeds needs = ReplaceNeeds(captain, shipIdx, cls);
    if (needs.freeHold > 0) {
        return Format("The cargo will not fit: free {0} units of hold (sell goods at the market).",
                      needs.freeHold);
    }
    if (needs.extraCrew > 0 && !dismiss) {
        return Format("{0} sailors will not fit in the fleet. Dismiss them to replace the ship.",
                      needs.extraCrew);
    }
    return std::nullopt;
}

// Returns the old ship, without her crew.
ShipPtr Exchange(WorldSim& sim, Captain& captain, int shipIdx, std::string_view cls, int cost) {
    // The cost is negative when the old ship fetches more than the new one costs. At 1000 for the
    // new and 1200 for the old it is -200, and he gains 200.
    AddGold(captain.gold, -cost);
    const ShipPtr bought = LaunchShip(sim, cls);
    const ShipPtr old = std::exchange(captain.ships[shipIdx], bought);
    // The swap leaves the fleet's size as it was. Beside other ships the new one is to get none of
    // the old crew, which is why ReplaceNeeds leaves her berths out too.
    const bool alone = Count(captain.ships) == 1;
    BoardFleet(captain, std::exchange(old->crew, 0), alone ? nullptr : bought.get());
    ProvFit(captain);
    return old;
}

}  // namespace

ReplacementNeeds ReplaceNeeds(const Captain& captain, int shipIdx, std::string_view cls) {
    const ShipClass* newClass = ShipGrade::IsValid(cls) ? Eco::Ship(cls) : nullptr;
    if (!newClass || !HasIndex(captain.ships, shipIdx)) return {};
    const Ship& old = *captain.ships[shipIdx];
    const bool alone = Count(captain.ships) == 1;
    const int hold = alone ? newClass->hold : Max(Hold(captain) - ShipNetHold(old), 0);
    // Say the fleet has 12 free berths, 5 of them on the old ship: 7 remain, so her crew of 10
    // gives an extraCrew of 3.
    const int berths = alone ? newClass->crew : captain.SumOverShips(FreeBerths) - FreeBerths(old);
    return {Max(captain.CargoUsed() - hold, 0), Max(old.crew - berths, 0)};
}

Refusal ReplaceShip(WorldSim& sim, Captain& captain, std::string_view cls) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    if (Count(captain.ships) != 1)
        return "Only a captain with a single ship can swap his flagship.";
    if (Refusal lacking = YardLacks(sim, *port, cls)) return lacking;
    const int cost = ShipPrice(cls) - ShipSellPrice(*captain.ships.front());
    if (captain.gold < cost) return Refusal(NoGoldMsg);
    if (captain.CargoUsed() > Eco::HoldOf(cls)) {
        return "The cargo will not fit in the new ship. Sell some goods first.";
    }
    // Emptied first, or Exchange would move her crew to the new ship.
    captain.ships.front()->crew = 0;
    Exchange(sim, captain, 0, cls, cost);
    return std::nullopt;
}

Refusal ReplaceShipAt(WorldSim& sim, Captain& captain, int shipIdx, std::string_view cls,
                      bool dismiss) {
    if (Refusal refusal; !HereToReplace(sim, captain, shipIdx, cls, refusal)) return refusal;
    const int cost = ShipPrice(cls) - ShipSellPrice(*captain.ships[shipIdx]);
    if (Refusal obstacle = Obstacle(captain, shipIdx, cls, cost, dismiss)) return obstacle;
    Exchange(sim, captain, shipIdx, cls, cost);
    return std::nullopt;
}

Refusal ReplaceShipStoreAt(WorldSim& sim, Captain& captain, int shipIdx, std::string_view cls,
                           bool dismiss) {
    Refusal refusal;
    const PortData* port = HereToReplace(sim, captain, shipIdx, cls, refusal);
    if (!port) return refusal;
    const Ship& old = *captain.ships[shipIdx];
    if (Refusal blocked = FreightBlock(sim, captain, *port, old.royal)) return blocked;
    // The old ship is kept, so her sale price is not deducted and her freight is added.
    const int cost = ShipPrice(cls) + ReplaceStoreFreight(sim, *port, old);
    if (Refusal obstacle = Obstacle(captain, shipIdx, cls, cost, dismiss)) return obstacle;
    // Exchange runs first, so she is out of the fleet and without crew when she is sent.
    SendByFreight(sim, captain, *port, Exchange(sim, captain, shipIdx, cls, cost));
    return std::nullopt;
}

}  // namespace Korvane
