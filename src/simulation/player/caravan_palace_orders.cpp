/*
 * Takes three orders for a caravan at its home capital: add ships, send one back, disband. Each
 * passes CaravanOrderCheck first, then records the wish on the caravan, writes a note and ends
 * with OrderReturn. That call may carry out the refit on the spot if the caravan is already home,
 * so the wish has to be recorded before it. A refusal leaves gold, ships and flags as they were.
 */
#include "simulation/player/caravan_palace_orders.h"

#include "model/port_data.h"
#include "simulation/core/trade.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/caravan_refit.h"
#include "simulation/player/reserve.h"

#include <algorithm>

namespace Korvane {

namespace {

// The caravan, if the owner is in its home capital and its admiralty admits him.
Captain* CaravanOrderCheck(const WorldSim& sim, const Captain& owner, std::string_view caravanId,
                           Refusal& refusal) {
    Captain* caravan = CarById(sim, owner, caravanId);
    if (!caravan) {
        refusal = NotYourCaravanMsg;
    } else if (const PortData* port = Here(sim, owner, refusal);
               port && port->id != caravan->homePort) {
        refusal = "Caravan changes are ordered in its capital: " + CarHomeName(sim, *caravan) + ".";
    } else if (port) {
        refusal = AdmiraltyShut(owner);
    }
    // The refusal alone decides. When Here yields no port, neither branch above runs, and the
    // order is stopped by what Here put into refusal.
    return refusal ? nullptr : caravan;
}

}  // namespace

Refusal CaravanAdd(WorldSim& sim, Captain& owner, std::string_view caravanId) {
    Refusal refusal;
    Captain* caravan = CaravanOrderCheck(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    if (Refusal full = CarFull(*caravan)) return full;
    const int ready = ReserveReady(sim, owner, caravan->homePort);
    if (ready == 0) return Refusal(NoReadyShipsMsg);
    if (owner.manor.empty()) return "Captains are needed: there is nobody in the manor.";
    const int room = CaravanShipCap(*caravan) - CarShipCount(*caravan);
    // The tightest limit wins: with room for 4, 3 ready ships and 2 captains in the manor, 2 ships
    // are added and paid for.
    const int ships = std::min({room, ready, Count(owner.manor)});
    const int crewCost = CrewCost(sim, owner, caravan->homePort, ships);
    if (Refusal unpaid = CannotPayCrew(owner, crewCost)) return unpaid;

    owner.gold -= crewCost;
    CarEnlistReady(sim, owner, *caravan, ships);
    CarNote(sim, *caravan,
            "Ships are assigned to " + caravan->name +
                ": will take effect when it returns to the capital.");
    OrderReturn(sim, *caravan);
    return std::nullopt;
}

Refusal CaravanRemove(WorldSim& sim, Captain& owner, std::string_view caravanId) {
    Refusal refusal;
    Captain* caravan = CaravanOrderCheck(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    // Departures already ordered are subtracted, so repeated orders cannot empty the caravan. With
    // 3 ships and 1 leaving, 3 - 1 = 2 passes; with 2 leaving, 1 is refused.
    if (Count(caravan->ships) - caravan->pendingOut < 2) return Refusal(LastShipMsg);

    ++caravan->pendingOut;
    CarNote(sim, *caravan,
            caravan->name +
                ": the ship will be transferred to the reserve upon returning to the capital.");
    OrderReturn(sim, *caravan);
    return std::nullopt;
}

Refusal RecallCaravan(WorldSim& sim, Captain& owner, std::string_view caravanId) {
    Refusal refusal;
    Captain* caravan = CaravanOrderCheck(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;

    // ApplyCaravanChanges tests this flag ahead of the queues, so orders still waiting are not
    // carried out first.
    caravan->disband = true;
    CarNote(sim, *caravan,
            caravan->name + " received the order to return to the capital and disband.");
    OrderReturn(sim, *caravan);
    return std::nullopt;
}

}  // namespace Korvane
