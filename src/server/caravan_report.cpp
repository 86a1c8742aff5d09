/*
 * Turns an owner's caravans into the wire line that his client shows. CaravansLine makes a row for
 * each caravan through RowOf, which fills in its voyage, money and ships and takes the rest from
 * ManagementOf. There the ships still on their way come first and the queued orders after them,
 * the orders by way of RowOfOrder. Nothing is kept between calls, and rows, ships and orders stay
 * in the order of the lists they come from.
 */
#include "server/caravan_report.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/person.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_refit.h"
#include "simulation/player/manor.h"

namespace Korvane::Server {
namespace {

using PendingRow = std::vector<std::string>;

// The first cell tells the client how to read the rest. Both gold orders share "G" and differ by
// sign: a deposit of 500 gives {"G", "+500"}, a withdrawal {"G", "-500"}. A new kind needs a case
// of its own, since the default would show it as a withdrawal.
PendingRow RowOfOrder(const CarOp& order, const Captain& owner) {
    switch (order.kind) {
        case CarOp::Kind::RemoveShip: return {"R", order.a};
        case CarOp::Kind::SetCaptain: {
            // Looked up when the line is made, so a person no longer in the manor is shown by the
            // order's own text instead of a name.
            const int index = PersonIndex(owner.manor, order.b);
            return {"C", order.a, index >= 0 ? owner.manor[index]->name : order.b};
        }
        case CarOp::Kind::SetRole: return {"L", ToText(order.n)};
        case CarOp::Kind::SetFlagship: return {"F", order.a};
        case CarOp::Kind::Deposit: return {"G", Format("+{0}", order.n)};
        default: return {"G", Format("-{0}", order.n)};
    }
}

Wire::CaravanManagement ManagementOf(const WorldSim& sim, const Captain& caravan,
                                     const Captain& owner) {
    Wire::CaravanManagement management{.role = caravan.carRole,
                                       .atHome = CarAtHome(sim, caravan),
                                       .funds = caravan.carFunds,
                                       .log = caravan.carLog,
                                       .profit = caravan.carProfit,
                                       .shipCap = CaravanShipCap(caravan),
                                       .label = caravan.carLabel};
    // The time left stops at 0, so a ship due at 10.5 shows 0 and not -0.25 when it is 10.75. The
    // "-" keeps the captain's cell in place when the ship has none.
    for (const ResEntry& entry : caravan.pendingIn) {
        management.pend.push_back({"A", entry.ship->cls, entry.ship->name,
                                   entry.cap ? entry.cap->name : "-",
                                   ToText(Max(entry.arrive - Now(sim), 0), "0.##")});
    }
    for (const CarOp& order : caravan.carOps) {
        management.pend.push_back(RowOfOrder(order, owner));
    }
    // The entry is added before the captain is looked for, so caps[i] belongs to ship i of the row
    // even when that ship has no captain and the entry stays blank. A skill of 0.734 is sent as
    // 73.
    for (int ship = 0; ship < Count(caravan.ships); ++ship) {
        Wire::CaravanCaptain& row = management.caps.emplace_back();
        if (const PersonPtr person = CarCaptainOf(caravan, ship)) {
            row = {person->id, person->name, RoundToInt(100 * person->skill())};
        }
    }
    return management;
}

// An escort target that no longer exists locks to null, which cannot equal the owner's address, so
// escortsOwner is then false.
Wire::CaravanRow RowOf(const WorldSim& sim, const Captain& caravan, const Captain& owner) {
    Wire::CaravanRow row{.id = caravan.id,
                         .name = caravan.name,
                         .homePort = caravan.homePort,
                         .dockedPort = caravan.dockedPort,
                         .destPort = caravan.destPort,
                         .state = caravan.state,
                         .gold = caravan.gold,
                         .stake = caravan.stake,
                         .voyagesDone = caravan.voyagesDone,
                         .recall = caravan.recall,
                         .disband = caravan.disband,
                         .escortsOwner = caravan.escortOf.lock().get() == &owner,
                         .shipsArriving = Count(caravan.pendingIn),
                         .shipsLeaving = caravan.pendingOut,
                         .cargo = caravan.CargoUsed(),
                         .hold = Hold(caravan),
                         .management = ManagementOf(sim, caravan, owner)};
    if (const PersonPtr& skipper = caravan.skipper) {
        row.skipper = {skipper->id, skipper->name, skipper->skill(),
                       skipper->sk.v[Skill::Leadership]};
    }
    for (const ShipPtr& ship : caravan.ships) {
        row.ships.push_back(*ship);
    }
    return row;
}

}  // namespace

// Each pointer is dereferenced unchecked, so the list must hold no null.
Wire::Caravans CaravansLine(const WorldSim& sim, const Captain& owner,
                            const std::vector<CaptainPtr>& caravans) {
    Wire::Caravans line;
    for (const CaptainPtr& caravan : caravans) {
        line.rows.push_back(RowOf(sim, *caravan, owner));
    }
    return line;
}

}  // namespace Korvane::Server
