/*
 * Works out premiums and raising costs from the price of a ship's class and her level of
 * insurance, and carries out the two orders that depend on them. Changing the level takes no gold
 * here; it alters what InsurancePerDay adds up. A raised wreck returns to the end of the fleet
 * with the level she had.
 */
#include "simulation/player/insurance.h"

#include "battle/resolver/aftermath.h"
#include "core/lists.h"
#include "model/captain.h"
#include "simulation/core/trade.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/shipyard.h"

namespace Korvane {

float InsurancePerDay(const Captain& captain) {
    return captain.SumOverShips([](const Ship& ship) {
        return Battle::Aftermath::DailyPremium(static_cast<float>(ShipPrice(ship.cls)), ship.ins);
    });
}

int RaiseCost(const Ship& wreck) {
    return RoundToInt(
        Battle::Aftermath::RaiseCost(static_cast<float>(ShipPrice(wreck.cls)), wreck.ins));
}

Refusal CycleInsurance(WorldSim& sim, Captain& captain, int shipIdx) {
    if (Refusal refusal; !Here(sim, captain, refusal)) return refusal;
    if (!HasIndex(captain.ships, shipIdx)) return "No such ship.";
    Insurance& level = captain.ships[shipIdx]->ins;
    // Stepping by number needs the levels to be consecutive, with Premium the last.
    level = level == Insurance::Premium ? Insurance::None : Insurance{static_cast<int>(level) + 1};
    return std::nullopt;
}

Refusal RaiseWreck(WorldSim&, Captain& captain, int wreckIdx) {
    if (!HasIndex(captain.wrecks, wreckIdx)) return "No such wreck.";
    if (captain.dockedPort.empty()) return "Wrecks are raised in a shipyard.";
    // Unlike MakeRoomInFleet, these two checks fetch no captain from the manor: the fleet must
    // already have room for her.
    if (Refusal refusal = FleetLeadMsg(captain)) return refusal;
    if (Count(captain.ships) >= captain.MaxShips()) return "No free slot in the fleet.";
    const int cost = RaiseCost(*captain.wrecks[wreckIdx]);
    if (captain.gold < cost) return Refusal(NoGoldMsg);

    captain.gold -= cost;
    // The cost had to be read earlier, since this takes the wreck out of the list and shifts those
    // behind her.
    captain.ships.push_back(TakeAt(captain.wrecks, wreckIdx));
    captain.ships.back()->wrecked = false;
    return std::nullopt;
}

}  // namespace Korvane
