/*
 * Carries out an owner's orders to his caravans. An order is first checked against the present
 * state; then a caravan at home gets the change directly through the CarDo functions, while for
 * one that is away it is appended to `carOps`. A new ship is the exception, as she goes to
 * `pendingIn` in both cases. Queued orders refer to ships by name and to captains by id, not by
 * index, because the lists may shift before the orders are carried out.
 */
#include "simulation/player/caravan_orders.h"

#include "core/format.h"
#include "core/parse.h"
#include "model/gold.h"
#include "simulation/core/trade.h"
#include "simulation/player/capitals.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_changes.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/caravan_refit.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"
#include "simulation/player/ship_names.h"

#include <algorithm>
#include <utility>

namespace Korvane {

namespace {

using Kind = CarOp::Kind;

constexpr std::string_view CaravanChangedMsg = "The caravan has changed. Open it again.";
// Keeps a typed amount far inside the range of int, so negating it or taking std::abs cannot
// overflow.
constexpr int LargestAmount = 100'000'000;

// The caravan, if the owner is in a port from which he can send it orders.
Captain* CarInReach(const WorldSim& sim, const Captain& owner, std::string_view caravanId,
                    Refusal& refusal) {
    Captain* caravan = CarGet(sim, owner, caravanId, refusal);
    return caravan && Here(sim, owner, refusal) ? caravan : nullptr;
}

PersonPtr PickCaptain(const WorldSim& sim, const Captain& owner, std::string_view personId,
                      Refusal& refusal) {
    // Here0 is dereferenced without a test, so call this only after CarInReach has found the owner
    // in port.
    const bool inCapital = NationCap(*Here0(sim, owner));
    return CarPick(owner, personId, inCapital, CarReservedIds(sim, owner), refusal);
}

Refusal Queue(WorldSim& sim, Captain& caravan, CarOp order) {
    if (Count(caravan.carOps) >= CarMaxOps) return "Too many queued changes: cancel one first.";
    caravan.carOps.push_back(std::move(order));
    CarKick(sim, caravan);
    return std::nullopt;
}

Refusal CannotSpare(const Captain& caravan, int shipIdx) {
    const auto removals = std::ranges::count(caravan.carOps, Kind::RemoveShip, &CarOp::kind);
    // One ship must remain once this one and those already leaving are gone. With 4 ships, 1
    // queued removal and a `pendingOut` of 1, 4 - 1 - 1 = 2 lets one more go; a second queued
    // removal makes it 1, which is refused.
    if (Count(caravan.ships) - removals - caravan.pendingOut < 2) return Refusal(LastShipMsg);
    const bool queued = std::ranges::any_of(caravan.carOps, [&](const CarOp& order) {
        return order.kind == Kind::RemoveShip && order.a == caravan.ships[shipIdx]->name;
    });
    if (queued) return "This ship is already queued for removal.";
    return CarRemoveFlagCheck(caravan, shipIdx);
}

Refusal CannotLead(const Captain& caravan, const Person& person) {
    if (CanLeadCaravan(&person, CarShipCount(caravan))) return std::nullopt;
    return CarCapMsg(&person, CarShipCount(caravan));
}

Refusal CannotMoveGold(const Captain& owner, const Captain& caravan, int amount) {
    // The tests use the amount that the limits allow, not the one typed. If -5000 is cut to -3000
    // and the purse holds 2000, the withdrawal is refused and the message names the 2000.
    const int moved = CarGoldAllowed(caravan, amount);
    if (amount > 0) {
        if (moved == 0) return "The operating budget is already at the maximum of 100,000 gold.";
        if (owner.gold < moved) return Refusal(NoGoldMsg);
    } else if (moved == 0) {
        return "The operating budget cannot go below 1,000 gold: disband the caravan to take "
               "everything back.";
    } else if (caravan.gold < -moved) {
        return Format("The caravan's purse holds only {0} gold.", caravan.gold);
    }
    return std::nullopt;
}

Refusal CancelOne(Captain& owner, Captain& caravan, std::string_view order) {
    const std::optional<int> number = TryParseInt(order);
    if (!number) return "Bad order number.";
    const int incoming = Count(caravan.pendingIn);
    if (*number < 0 || *number >= incoming + Count(caravan.carOps))
        return "There is no such order.";
    // One numbering runs over two lists. With 2 incoming ships and 3 orders, 0 and 1 are ships and
    // 2 to 4 are orders, so 3 erases carOps[1], and 5 has been refused above.
    if (*number < incoming) {
        CarUnqueueShip(owner, caravan, *number);
    } else {
        caravan.carOps.erase(caravan.carOps.begin() + (*number - incoming));
    }
    return std::nullopt;
}

}  // namespace

Refusal CarAddShip(WorldSim& sim, Captain& owner, std::string_view caravanId, int reserveIdx,
                   std::string_view cls, std::string_view personId) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    if (Refusal full = CarFull(*caravan)) return full;
    const std::string& home = caravan->homePort;
    if (!ReserveHolds(owner, home, reserveIdx, cls)) return Refusal(ReserveChangedMsg);
    const PersonPtr person = PickCaptain(sim, owner, personId, refusal);
    if (!person) return refusal;
    // Worked out before CarEnlist fills the crew, and while the index still points at this ship.
    const int crewCost = ManningCost(*ReserveAt(owner, home)[reserveIdx].ship);
    if (Refusal unpaid = CannotPayCrew(owner, crewCost)) return unpaid;

    // The checks are all behind, so gold, captain and ship change hands together or not at all.
    owner.gold -= crewCost;
    CarCommitPick(owner, person);
    CarEnlist(*caravan, TakeFromReserve(owner, home, reserveIdx), person);
    CarKick(sim, *caravan);
    return std::nullopt;
}

Refusal CarRemoveShip(WorldSim& sim, Captain& owner, std::string_view caravanId, int shipIdx,
                      std::string_view shipName) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    // A valid index may point at another ship by now, so the name must match too.
    if (!HasIndex(caravan->ships, shipIdx) || caravan->ships[shipIdx]->name != shipName) {
        return Refusal(CaravanChangedMsg);
    }
    if (Refusal needed = CannotSpare(*caravan, shipIdx)) return needed;

    if (CarAtHome(sim, *caravan)) return CarDoRemove(owner, *caravan, shipName);
    const Ship& ship = *caravan->ships[shipIdx];
    return Queue(sim, *caravan, {.kind = Kind::RemoveShip, .a = ship.name, .b = ship.cls});
}

Refusal CarSetCaptain(WorldSim& sim, Captain& owner, std::string_view caravanId, int shipIdx,
                      std::string_view personId) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    if (!HasIndex(caravan->ships, shipIdx)) return Refusal(CaravanChangedMsg);
    if (MeansAnyCaptain(personId)) return "Pick a captain.";
    const PersonPtr present = CarCaptainOf(*caravan, shipIdx);
    if (present && present->id == personId) return std::nullopt;
    const PersonPtr person = PickCaptain(sim, owner, personId, refusal);
    if (!person) return refusal;
    // Only the flagship's captain must be able to command the whole caravan; for the other ships
    // the weakness is ignored.
    if (Refusal weak = CannotLead(*caravan, *person); weak && shipIdx == 0) return weak;

    if (CarAtHome(sim, *caravan)) {
        CarDoSetCaptain(owner, *caravan, shipIdx, person);
        return std::nullopt;
    }
    const std::string& shipName = caravan->ships[shipIdx]->name;
    // An earlier order for this ship is replaced, not stacked. Dropping it first also frees its
    // place, so a queue at its limit can still take the new one.
    CarDropOps(*caravan, Kind::SetCaptain, shipName);
    // The refusal is kept, not returned at once: if the queue is full, the captain must stay in
    // the fleet, so the move below depends on it.
    refusal = Queue(sim, *caravan, {.kind = Kind::SetCaptain, .a = shipName, .b = person->id});
    // A spare captain of the fleet waits for the caravan at the manor.
    if (!refusal && std::erase(owner.captains, person) > 0) SendToManor(owner, person);
    return refusal;
}

Refusal CarSetRole(WorldSim& sim, Captain& owner, std::string_view caravanId, int role) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    if (!HasIndex(CarRoleNames, role)) return Refusal(UnknownRoleMsg);

    // Comes before the comparison, so choosing the present role again cancels a queued change of
    // role.
    CarDropOps(*caravan, Kind::SetRole);
    const auto chosen = static_cast<CaravanRole>(role);
    if (chosen == caravan->carRole) return std::nullopt;
    if (!CarAtHome(sim, *caravan)) return Queue(sim, *caravan, {.kind = Kind::SetRole, .n = role});
    CarDoRole(sim, *caravan, chosen);
    return std::nullopt;
}

Refusal CarGold(WorldSim& sim, Captain& owner, std::string_view caravanId,
                std::string_view amount) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    const int asked = TryParseInt(amount).value_or(0);
    if (asked == 0 || asked < -LargestAmount || asked > LargestAmount) return "Enter an amount.";
    if (Refusal barred = CannotMoveGold(owner, *caravan, asked)) return barred;

    const int moved = CarGoldAllowed(*caravan, asked);
    if (CarAtHome(sim, *caravan)) return CarDoGold(owner, *caravan, moved);
    // The kind carries the sign and `n` the size: -3000 is queued as Withdraw with 3000. Zero does
    // not get here, as CannotMoveGold refuses it.
    return Queue(sim, *caravan,
                 {.kind = moved > 0 ? Kind::Deposit : Kind::Withdraw, .n = std::abs(moved)});
}

Refusal CarSetFlagship(WorldSim& sim, Captain& owner, std::string_view caravanId, int shipIdx) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    if (shipIdx == 0) return "This ship is already the flagship.";
    if (!HasIndex(caravan->ships, shipIdx)) return Refusal(CaravanChangedMsg);
    const PersonPtr commander = CarCaptainOf(*caravan, shipIdx);
    if (!commander) return "This ship has no captain.";
    if (Refusal weak = CannotLead(*caravan, *commander)) return weak;

    // The latest choice replaces a queued one. It is dropped only after the checks, so an order
    // refused by them leaves the old one in force.
    CarDropOps(*caravan, Kind::SetFlagship);
    const std::string& shipName = caravan->ships[shipIdx]->name;
    if (CarAtHome(sim, *caravan)) return CarDoFlagship(*caravan, shipName);
    return Queue(sim, *caravan, {.kind = Kind::SetFlagship, .a = shipName});
}

Refusal CarCancel(WorldSim& sim, Captain& owner, std::string_view caravanId,
                  std::string_view order) {
    Refusal refusal;
    Captain* caravan = CarInReach(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    // Compared before the number is parsed, since CancelOne would refuse -1 as out of range.
    if (order == "all" || order == "-1") {
        CarDropEverythingPending(owner, *caravan);
    } else if (Refusal unknown = CancelOne(owner, *caravan, order)) {
        return unknown;
    }
    // The recall stays in force while something else is pending or the caravan is to disband.
    if (!CarPendAny(*caravan) && !caravan->disband) caravan->recall = false;
    return std::nullopt;
}

Refusal CarRename(WorldSim& sim, Captain& owner, std::string_view caravanId,
                  std::string_view label) {
    Refusal refusal;
    // Only CarGet is asked, with no test of the port. When it finds the caravan, `refusal` stays
    // empty and serves as the answer.
    if (Captain* caravan = CarGet(sim, owner, caravanId, refusal)) {
        caravan->carLabel = CleanCaravanLabel(label);
    }
    return refusal;
}

Refusal CarCollect(WorldSim& sim, Captain& owner, std::string_view caravanId) {
    Refusal refusal;
    Captain* caravan = CarGet(sim, owner, caravanId, refusal);
    if (!caravan) return refusal;
    // Done first, so that the test and the payment below see `carProfit` as the sweep leaves it.
    CarSweep(*caravan);
    if (caravan->carProfit < 1) return "There is no profit to collect.";
    // Reads and clears the profit in one step, so the same gold cannot be paid out twice.
    AddGold(owner.gold, std::exchange(caravan->carProfit, 0));
    return std::nullopt;
}

}  // namespace Korvane
