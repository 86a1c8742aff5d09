/*
 * Sells ready ships from a port's yard, buys the captain's own, and holds the price and launch
 * helpers that orders and replacements build on. Whether a class is on offer is settled through
 * YardList, which calls EnsureYard before the port's stock is read.
 */
#include "simulation/player/shipyard.h"

#include "core/lists.h"
#include "model/capacities.h"
#include "model/gold.h"
#include "model/provisions.h"
#include "model/ship_classes.h"
#include "simulation/core/names.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/fleet_changes.h"

#include <algorithm>

namespace Korvane {

namespace {

bool CargoFitsAfterSale(Captain& captain, int shipIdx) {
    if (!ProvModel) return CargoFitsWithout(captain, *captain.ships[shipIdx]);
    // The room kept for provisions shrinks with the fleet, so the hold is measured without her.
    const ShipPtr ship = TakeAt(captain.ships, shipIdx);
    const bool fits = captain.CargoUsed() <= Hold(captain);
    // Put back at the same index, so that the caller's shipIdx still means her.
    captain.ships.insert(captain.ships.begin() + shipIdx, ship);
    return fits;
}

}  // namespace

const std::vector<std::string>& YardList(WorldSim& sim, const PortData& port) {
    PortState& state = State(sim, port);
    EnsureYard(sim, state);
    return state.yard;
}

Refusal YardLacks(WorldSim& sim, const PortData& port, std::string_view cls) {
    const std::vector<std::string>& classes = YardList(sim, port);
    if (IsAmong(cls, classes)) return std::nullopt;
    return "There is no such ship at the shipyard.";
}

const PortData* HereAtYardOf(WorldSim& sim, const Captain& captain, std::string_view cls,
                             Refusal& refusal) {
    const PortData* port = Here(sim, captain, refusal);
    if (port) refusal = YardLacks(sim, *port, cls);
    // A failed `Here` has already set the refusal, so both cases end in nullptr.
    return refusal ? nullptr : port;
}

int ShipPrice(std::string_view cls) {
    const ShipClass* shipClass = Eco::Ship(cls);
    // The 0 would make an unknown class free, so BuyShip asks the yard about the class first.
    return shipClass ? shipClass->price : 0;
}

int ShipSellPrice(const Ship& ship) {
    // At a class price of 1000, a hull of 1 gives 500, 0.5 gives 350 and 0 gives 200.
    return RoundToInt(static_cast<float>(ShipPrice(ship.cls)) * 0.5f * (0.4f + 0.6f * ship.hull));
}

ShipPtr LaunchShip(WorldSim& sim, std::string_view cls) {
    return std::make_shared<Ship>(Ship{.cls = std::string(cls), .name = RandShipName(sim)});
}

Refusal BuyShip(WorldSim& sim, Captain& captain, std::string_view cls) {
    if (Refusal refusal; !HereAtYardOf(sim, captain, cls, refusal)) return refusal;
    if (Refusal refusal = MakeRoomInFleet(sim, captain, NoCaptainForShipMsg)) return refusal;
    if (captain.gold < ShipPrice(cls)) return Refusal(NoGoldMsg);

    captain.gold -= ShipPrice(cls);
    captain.ships.push_back(LaunchShip(sim, cls));
    return std::nullopt;
}

Refusal SellShip(WorldSim& sim, Captain& captain, int shipIdx) {
    if (Refusal refusal; !Here(sim, captain, refusal)) return refusal;
    if (Count(captain.ships) < 2) return "The last ship cannot be sold.";
    if (!HasIndex(captain.ships, shipIdx)) return Refusal(NoSuchShipMsg);
    if (!CargoFitsAfterSale(captain, shipIdx)) {
        return "The cargo will not fit in the remaining ships.";
    }
    // TakeAt both removes the ship and returns her, so the price is read from the very ship sold.
    // Her crew is not moved to the others.
    AddGold(captain.gold, ShipSellPrice(*TakeAt(captain.ships, shipIdx)));
    ProvFit(captain);
    return std::nullopt;
}

}  // namespace Korvane
