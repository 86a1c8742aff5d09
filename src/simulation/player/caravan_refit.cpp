/*
 * Applies the changes queued on a caravan once it lies in its home port. CarKick, OrderReturn and
 * CarSettleAtHome decide when that happens, and all three lead to ApplyCaravanChanges; a caravan
 * elsewhere can only be marked with the recall flag. A refit runs in a fixed order: departing
 * ships, orders about ships and captains, arriving ships, then gold and role. The queues carOps,
 * pendingIn and pendingOut and the flags recall and disband live on the caravan and are the state
 * these steps share.
 */
#include "simulation/player/caravan_refit.h"

#include "core/lists.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_changes.h"
#include "simulation/player/caravan_manning.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"

#include <algorithm>
#include <vector>

namespace Korvane {

namespace {

using Kind = CarOp::Kind;

// Changes to ships and captains come before the incoming ships, for which they may make room.
enum class Phase { Ships, Affairs };

Phase PhaseOf(const CarOp& order) {
    const bool ofShips = order.kind == Kind::RemoveShip || order.kind == Kind::SetCaptain ||
                         order.kind == Kind::SetFlagship;
    // Kinds not named above, None included, count as Affairs, so each order belongs to exactly one
    // of the two passes.
    return ofShips ? Phase::Ships : Phase::Affairs;
}

Refusal CarryOut(WorldSim& sim, Captain& owner, Captain& caravan, const CarOp& order) {
    switch (order.kind) {
        case Kind::RemoveShip: return CarDoRemove(owner, caravan, order.a);
        case Kind::SetCaptain: return CarDoPromisedCaptain(owner, caravan, order.a, order.b);
        case Kind::SetFlagship: return CarDoFlagship(caravan, order.a);
        case Kind::Deposit: return CarDoGold(owner, caravan, order.n);
        case Kind::Withdraw: return CarDoGold(owner, caravan, -order.n);
        case Kind::SetRole:
            // A number outside the role table is passed over without a refusal, so the order
            // counts as handled and no note is written.
            if (HasIndex(CarRoleNames, order.n)) {
                CarDoRole(sim, caravan, static_cast<CaravanRole>(order.n));
            }
            break;
        case Kind::None: break;
    }
    return std::nullopt;
}

bool SameOrder(const CarOp& one, const CarOp& other) {
    return one.kind == other.kind && one.a == other.a && one.b == other.b && one.n == other.n;
}

// Returns the orders handled. They are taken from the queue as it stood, so an order that an
// earlier one took away (a captain for a ship that has left) is still reported as dropped.
int CarApplyOps(WorldSim& sim, Captain& owner, Captain& caravan, Phase phase) {
    int handled = 0;
    const std::vector<CarOp> queued = caravan.carOps;
    for (const CarOp& order : queued) {
        if (PhaseOf(order) != phase) continue;
        // The order is looked up by value because carrying out an earlier one may have changed the
        // live queue, which makes positions in the copy useless. Of two equal orders, each turn
        // erases one.
        const auto waiting = std::ranges::find_if(
            caravan.carOps, [&](const CarOp& other) { return SameOrder(order, other); });
        if (waiting != caravan.carOps.end()) caravan.carOps.erase(waiting);
        ++handled;
        if (const Refusal reason = CarryOut(sim, owner, caravan, order)) {
            CarNote(sim, caravan, caravan.name + ": an order was dropped (" + *reason + ").");
        }
    }
    return handled;
}

Refusal CannotJoin(const Captain& caravan, const ResEntry& entry) {
    const int ships = Count(caravan.ships);
    if (!entry.cap) return "no free captain";
    if (ships >= Captain::FleetLimit) return "no room";
    // The cap is exclusive here: with a cap of 3, a caravan of 2 ships takes one more and a
    // caravan of 3 does not.
    if (ships < CaravanShipCap(caravan)) return std::nullopt;
    return "the flagship captain's Leadership allows only " + ShipsText(CaravanShipCap(caravan));
}

int FirstArrived(const WorldSim& sim, const Captain& caravan) {
    return IndexWhere(caravan.pendingIn,
                      [&](const ResEntry& entry) { return IsReady(sim, entry); });
}

// Returns the ships that joined or were sent back.
int CarApplyShips(const WorldSim& sim, Captain& owner, Captain& caravan) {
    // The search starts afresh each round, since removing an entry shifts the indices. The loop
    // ends only because each round takes its entry out of pendingIn, by CarUnqueueShip or TakeAt;
    // an entry left there would be found again.
    for (int handled = 0;; ++handled) {
        const int index = FirstArrived(sim, caravan);
        if (index < 0) return handled;
        ResEntry& entry = caravan.pendingIn[index];
        // A captain who came with the entry is kept. If none can be found now, CannotJoin turns
        // the ship away.
        if (!entry.cap) entry.cap = TakeCaptain(sim, owner);
        if (const Refusal reason = CannotJoin(caravan, entry)) {
            // The entry is a reference into pendingIn, so the note must read the ship's name
            // before the entry is removed.
            CarNote(sim, caravan,
                    caravan.name + ": " + entry.ship->name + " went back to the reserve (" +
                        *reason + ").");
            CarUnqueueShip(owner, caravan, index);
        } else {
            CarJoin(caravan, TakeAt(caravan.pendingIn, index));
        }
    }
}

void ReturnOutgoingShips(Captain& owner, Captain& caravan) {
    // The last ship in the list goes first, and one ship stays behind. With 3 ships and 3
    // departures ordered, two leave and the third departure is cancelled by the reset below.
    for (; caravan.pendingOut > 0 && Count(caravan.ships) >= 2; --caravan.pendingOut) {
        CarReturnShip(owner, caravan, Count(caravan.ships) - 1);
    }
    caravan.pendingOut = 0;
}

}  // namespace

bool CarAtHome(const WorldSim& sim, const Captain& caravan) {
    // Without the test for an empty homePort, a caravan with no home would match an equally empty
    // dockedPort.
    return !caravan.homePort.empty() && caravan.dockedPort == caravan.homePort &&
           !caravan.inBattle && !CarDisbanded(sim, caravan);
}

bool CarPendAny(const Captain& caravan) {
    return !caravan.carOps.empty() || !caravan.pendingIn.empty() || caravan.pendingOut > 0;
}

bool CarPendReady(const WorldSim& sim, const Captain& caravan) {
    // Incoming ships count only once they have arrived, unlike in CarPendAny; otherwise a caravan
    // would be called home just to wait for them.
    return !caravan.carOps.empty() || caravan.pendingOut > 0 || FirstArrived(sim, caravan) >= 0;
}

void CarKick(WorldSim& sim, Captain& caravan) {
    if (CarAtHome(sim, caravan)) {
        ApplyCaravanChanges(sim, caravan);
    } else if (CarPendRecall && CarPendReady(sim, caravan) && caravan.escortOf.expired()) {
        // A caravan that is escorting someone is left to it; OrderReturn sets the flag without
        // asking.
        caravan.recall = true;
    }
}

void OrderReturn(WorldSim& sim, Captain& caravan) {
    caravan.recall = true;
    CarKick(sim, caravan);
}

void CarSettleAtHome(WorldSim& sim, Captain& caravan) {
    // A bare recall is reason enough even with empty queues, because the refit is what clears the
    // flag.
    const bool due = caravan.recall || caravan.disband || CarPendAny(caravan);
    if (due && CarAtHome(sim, caravan)) ApplyCaravanChanges(sim, caravan);
}

void ApplyCaravanChanges(WorldSim& sim, Captain& caravan) {
    const CaptainPtr owner = caravan.owner.lock();
    if (!owner || CarDisbanded(sim, caravan)) return;
    if (caravan.disband) {
        CarDisband(sim, *owner, caravan);
        return;
    }
    // Departures come first so that their places are free for arrivals, and a change of flagship
    // captain is in force before his Leadership is measured against the incoming ships.
    ReturnOutgoingShips(*owner, caravan);
    int handled = CarApplyOps(sim, *owner, caravan, Phase::Ships);
    handled += CarApplyShips(sim, *owner, caravan);
    handled += CarApplyOps(sim, *owner, caravan, Phase::Affairs);
    RefreshSkipper(caravan);
    // Cleared even if nothing was handled, or CarRoleDecide would go on treating the caravan as
    // called home.
    caravan.recall = false;
    if (handled == 0) return;
    caravan.carLog = "Refitted";
    CarNote(sim, caravan,
            caravan.name + " is refitted in " + CarHomeName(sim, caravan) +
                ": the queued changes are applied.");
}

}  // namespace Korvane
