/*
 * Keeps one Captain in the world for each caravan the server lists. SyncCars finds or makes the
 * entry by id, rewrites its Captain from the row, and at the end removes the entries whose id was
 * not listed. What a Captain cannot hold is stored beside it in the same entry, and the two
 * lookups reach it through Of.
 */
#include "online/caravan_mirror.h"

#include "model/experience.h"
#include "model/port_data.h"
#include "online/shared_copies.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {
namespace {

void SetSkipper(Captain& caravan, const std::optional<Wire::CaravanSkipper>& told) {
    if (!told) return caravan.skipper.reset();
    // The same id keeps the same Person, so whoever holds it sees the new values. Another id gets
    // a new one, so nothing of the former skipper is carried over.
    if (!caravan.skipper || caravan.skipper->id != told->id) {
        caravan.skipper =
            std::make_shared<Person>(Person{.id = told->id, .kind = "captain", .role = "skipper"});
    }
    Person& skipper = *caravan.skipper;
    skipper.name = told->name;
    skipper.SetSkill(told->skill);
    skipper.sk.v[Skill::Leadership] = told->leadership;
    skipper.sk.leadCap = HumanLeadCap;
}

void SetOrders(Captain& caravan, const Wire::CaravanRow& row, const CaptainPtr& owner) {
    caravan.recall = row.recall;
    caravan.disband = row.disband;
    caravan.escortOf = row.escortsOwner ? owner : nullptr;
    caravan.pendingOut = row.shipsLeaving;
    caravan.pendingIn.clear();
    for (int i = 0; i < row.shipsArriving; ++i) {  // only their number is told
        caravan.pendingIn.push_back({std::make_shared<Ship>(Ship{.cls = "caravel", .name = "?"})});
    }
}

void SetManagement(Captain& caravan, const Remote::CarMeta& meta) {
    caravan.carRole = meta.role;
    caravan.carFunds = meta.funds;
    caravan.carLog = meta.log;
    caravan.carProfit = meta.profit;
    caravan.carLabel = meta.label;
}

// Needs sim.Player to be set, since the culture is read from it.
void SetCaravan(const WorldSim& sim, Captain& caravan, const Wire::CaravanRow& row) {
    caravan.id = row.id;
    caravan.name = row.name;
    caravan.owner = sim.Player;
    caravan.isBot = true;
    caravan.culture = sim.Player->culture;
    caravan.homePort = row.homePort;
    caravan.dockedPort = row.dockedPort;
    caravan.destPort = row.destPort;
    caravan.state = row.state;
    const PortData* port = Port(sim, row.dockedPort);
    // A caravan whose docked port is not found, as when it is at sea, goes to Nowhere.
    caravan.pos = port ? port->Dock() : CaravanMirror::Nowhere;

    caravan.gold = row.gold;
    caravan.stake = row.stake;
    caravan.voyagesDone = row.voyagesDone;
    caravan.ships = SharedCopies(row.ships);
    caravan.cargo.clear();
    // A load of 40 becomes one entry of 40; an empty hold gets no entry at all, not one of 0.
    if (row.cargo > 0) caravan.cargo[std::string(CaravanMirror::AnyCargo)] = row.cargo;

    SetOrders(caravan, row, sim.Player);
    SetSkipper(caravan, row.skipper);
    // Without management the defaults are written, so that no old role, funds or log linger. The
    // entry's own meta stays empty in that case, and CarMetaOf then gives null.
    SetManagement(caravan, row.management.value_or(Remote::CarMeta{}));
}

}  // namespace

void CaravanMirror::SyncCars(WorldSim& sim, const std::vector<Wire::CaravanRow>& rows) {
    for (const Wire::CaravanRow& row : rows) {
        // The lookup makes an empty entry for a new id. Its null captain marks it as new, so each
        // caravan is added to the world once.
        Mirrored& caravan = carObjs[row.id];
        if (!caravan.captain) {
            caravan.captain = std::make_shared<Captain>();
            sim.Captains.push_back(caravan.captain);
        }
        SetCaravan(sim, *caravan.captain, row);
        caravan.hold = row.hold;
        caravan.meta = row.management;
    }
    // Entry and world must lose the Captain together; otherwise he would stay in sim.Captains with
    // nothing left to update or remove him.
    std::erase_if(carObjs, [&](const auto& entry) {
        const bool gone = std::ranges::find(rows, entry.first, &Wire::CaravanRow::id) == rows.end();
        if (gone) std::erase(sim.Captains, entry.second.captain);
        return gone;
    });
}

const Remote::CarMeta* CaravanMirror::CarMetaOf(const Captain& caravan) const {
    const Mirrored* mirrored = Of(caravan);
    return mirrored && mirrored->meta ? &*mirrored->meta : nullptr;
}

std::optional<int> CaravanMirror::CarHold(const Captain& caravan) const {
    const Mirrored* mirrored = Of(caravan);
    return mirrored ? mirrored->hold : std::nullopt;
}

// The id alone is not enough: a different Captain object with the same id gets null, because the
// pointer must match as well.
const CaravanMirror::Mirrored* CaravanMirror::Of(const Captain& caravan) const {
    const Mirrored* mirrored = Find(carObjs, caravan.id);
    return mirrored && mirrored->captain.get() == &caravan ? mirrored : nullptr;
}

}  // namespace Korvane
