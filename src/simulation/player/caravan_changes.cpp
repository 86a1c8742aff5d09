/*
 * Carries out changes to a caravan: ships and captains leaving or swapping places, a new role, a
 * new budget, and the end of the whole caravan. The orders that can fail make their checks first
 * and return a reason before touching anything. Ships that leave are laid up for the owner at the
 * caravan's home port, and their captains go to his manor. Throughout, `ships` and `captains` must
 * be changed at the same index, or captains end up on the wrong ships.
 */
#include "simulation/player/caravan_changes.h"

#include "core/format.h"
#include "core/lists.h"
#include "core/text.h"
#include "model/gold.h"
#include "model/provisions.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/armada.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/inbound.h"

#include <algorithm>
#include <utility>

namespace Korvane {

namespace {

constexpr std::string_view ShipNotFound = "ship not found";

// Ships on their way count too, so the new man must be able to lead the caravan as it will be once
// they arrive.
Refusal TooWeakForFlagship(const Captain& caravan, const Person& person) {
    const int ships = CarShipCount(caravan);
    if (CanLeadCaravan(&person, ships)) return std::nullopt;
    return Format("the new flagship captain's Leadership is too low for {0} ships", ships);
}

}  // namespace

// Matters when the flagship leaves and index 1 moves up to lead. With 4 ships, inbound ones
// included, the next captain must be fit for 3; an empty place counts as Leadership 0 and is
// enough for one ship.
Refusal CarRemoveFlagCheck(const Captain& caravan, int shipIdx) {
    if (shipIdx != 0 || Count(caravan.ships) < 2 || Count(caravan.captains) < 2)
        return std::nullopt;
    const int rest = CarShipCount(caravan) - 1;
    if (CanLeadCaravan(caravan.captains[1].get(), rest)) return std::nullopt;
    return Format(
        "The next flagship captain cannot command {0} ships: remove another ship first "
        "or choose a flagship with more Leadership.",
        rest);
}

// Hands the ship back without laying it up, so the caller decides where it goes. Orders to give
// this ship a captain are dropped, as it is no longer here to receive one. RefreshSkipper is left
// to the caller.
ShipPtr CarDropShip(Captain& owner, Captain& caravan, int shipIdx) {
    const ShipPtr ship = TakeAt(caravan.ships, shipIdx);
    if (HasIndex(caravan.captains, shipIdx)) SendToManor(owner, TakeAt(caravan.captains, shipIdx));
    CarDropOps(caravan, CarOp::Kind::SetCaptain, ship->name);
    return ship;
}

void CarReturnShip(Captain& owner, Captain& caravan, int shipIdx) {
    // Must come before the ship is dropped, while it can still be reached at this index.
    ProvShipLeaves(caravan, *caravan.ships[shipIdx]);
    LayUp(owner, caravan.homePort, CarDropShip(owner, caravan, shipIdx));
}

void CarUnqueueShip(Captain& owner, Captain& caravan, int incomingIdx) {
    const ResEntry entry = TakeAt(caravan.pendingIn, incomingIdx);
    // The arrival time goes along, so the ship is laid up with the time it was already due.
    LayUp(owner, caravan.homePort, entry.ship, entry.arrive);
    SendToManor(owner, entry.cap);
}

void CarDropEverythingPending(Captain& owner, Captain& caravan) {
    // Each call takes out one entry, so index 0 is the next one until none are left.
    while (!caravan.pendingIn.empty()) {
        CarUnqueueShip(owner, caravan, 0);
    }
    caravan.carOps.clear();
}

// Without a ship name, this removes every order of the kind.
void CarDropOps(Captain& caravan, CarOp::Kind kind, std::optional<std::string_view> shipName) {
    std::erase_if(caravan.carOps, [&](const CarOp& order) {
        return order.kind == kind && (!shipName || order.a == *shipName);
    });
}

Refusal CarDoRemove(Captain& owner, Captain& caravan, std::string_view shipName) {
    const int index = CarShipIndex(caravan, shipName);
    if (index < 0) return Refusal(ShipNotFound);
    if (Count(caravan.ships) < 2) return "the last ship stays";
    // Put in lower case to match the other reasons given here.
    if (const Refusal refusal = CarRemoveFlagCheck(caravan, index)) return ToLower(*refusal);
    if (!CargoFitsWithout(caravan, *caravan.ships[index])) {
        return "first sell part of the cargo, the hold would be too small";
    }
    CarReturnShip(owner, caravan, index);
    // The captain who left may have been the most skilled one.
    RefreshSkipper(caravan);
    return std::nullopt;
}

Refusal CarDoFlagship(Captain& caravan, std::string_view shipName) {
    const int index = CarShipIndex(caravan, shipName);
    // A ship that already leads is a success with nothing to do.
    if (index == 0) return std::nullopt;
    if (index < 0) return Refusal(ShipNotFound);
    const PersonPtr commander = CarCaptainOf(caravan, index);
    if (!commander) return "the ship has no captain";
    if (Refusal refusal = TooWeakForFlagship(caravan, *commander)) return refusal;

    // Both lists are swapped, so each captain stays with his ship. Finding a commander above has
    // proved that `captains` reaches this index.
    std::swap(caravan.ships.front(), caravan.ships[index]);
    std::swap(caravan.captains.front(), caravan.captains[index]);
    caravan.carLog = "Flagship: " + caravan.ships.front()->name;
    return std::nullopt;
}

Refusal CarDoPromisedCaptain(Captain& owner, Captain& caravan, std::string_view shipName,
                             std::string_view personId) {
    const int shipIdx = CarShipIndex(caravan, shipName);
    if (shipIdx < 0) return Refusal(ShipNotFound);
    // The captain is looked up by id when the order is carried out, so one who has left the manor
    // since is refused. Leadership matters only for the flagship.
    const int manorIdx = PersonIndex(owner.manor, personId);
    if (manorIdx < 0) return "captain not available";
    if (shipIdx == 0) {
        if (Refusal refusal = TooWeakForFlagship(caravan, *owner.manor[manorIdx])) return refusal;
    }
    CarDoSetCaptain(owner, caravan, shipIdx, owner.manor[manorIdx]);
    return std::nullopt;
}

// `person` is taken by value, so he stays alive even if his entry in the manor goes.
void CarDoSetCaptain(Captain& owner, Captain& caravan, int shipIdx, PersonPtr person) {
    CarCommitPick(owner, person);
    // Fills the gap with null entries: for ship 2 and a list of one, index 1 is left empty.
    if (!HasIndex(caravan.captains, shipIdx)) caravan.captains.resize(shipIdx + 1);
    SendToManor(owner, std::exchange(caravan.captains[shipIdx], std::move(person)));
    RefreshSkipper(caravan);
}

void CarDoRole(WorldSim& sim, Captain& caravan, CaravanRole role) {
    // Choosing the same role again must not sell the cargo or take the caravan out of its armada.
    if (role == caravan.carRole) return;
    CarLeaveArmada(caravan);
    SellAll(sim, caravan);
    ClearMainCargo(sim, caravan);
    caravan.carRole = role;
    // The patrol position, the state of funds and the count of discoveries start again with the
    // new role.
    caravan.carPatrolIdx = 0;
    caravan.carFunds = CaravanFunds::Fine;
    caravan.carExplNew = 0;
    caravan.carLog = "Role: " + CarRoleName(role);
}

// With a stake of 3,000 the change is held between -2,000 and 97,000. Min and Max with 0 serve a
// stake already outside the limits: at 800 the lower bound would otherwise be +200, and a
// withdrawal would turn into a payment.
int CarGoldAllowed(const Captain& caravan, int amount) {
    return Clamp(amount, Min(CarBudgetMin - caravan.stake, 0),
                 Max(CarBudgetMax - caravan.stake, 0));
}

Refusal CarDoGold(Captain& owner, Captain& caravan, int amount) {
    const int moved = CarGoldAllowed(caravan, amount);
    if (amount < 1) {
        if (moved == 0) return "the operating budget cannot go below 1,000";
        // `moved` is negative for a withdrawal. The purse can hold less than the stake, so it is
        // tested on its own.
        if (caravan.gold < -moved) return "the caravan's purse is short";
    } else {
        if (moved == 0) return "the operating budget is at its maximum";
        if (owner.gold < moved) return "not enough gold";
    }
    AddGold(owner.gold, -moved);
    AddGold(caravan.gold, moved);
    // The stake moves with the purse, so the surplus stays the same and CarSweep does not take
    // paid-in gold for profit: 3,500 over 3,000 becomes 4,500 over 4,000, still 500.
    caravan.stake += moved;
    return std::nullopt;
}

void CarDisband(WorldSim& sim, Captain& owner, Captain& caravan) {
    // Sold first, so that the proceeds are in the purse when it is paid out. Each exchange empties
    // its field as it reads it, and nothing is handed over twice.
    SellAll(sim, caravan);
    AddGold(owner.gold, std::exchange(caravan.gold, 0));
    AddGold(owner.gold, std::exchange(caravan.carProfit, 0));
    for (const ShipPtr& ship : std::exchange(caravan.ships, {})) {
        LayUp(owner, caravan.homePort, ship);
    }
    for (const PersonPtr& person : std::exchange(caravan.captains, {})) {
        SendToManor(owner, person);
    }
    CarDropEverythingPending(owner, caravan);
    caravan.skipper.reset();
    caravan.disband = true;
    // From here on Caravans leaves it out, though it is still in the world's list. The queue holds
    // a shared pointer, so the caravan must itself be owned by one.
    sim.removeQ.push_back(caravan.shared_from_this());
}

}  // namespace Korvane
