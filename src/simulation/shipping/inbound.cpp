/*
 * Keeps a tally of units under way for each port and good, and in each trader's notes a booking of
 * what he added. The booking, not his present cargo, decides what a release takes off.
 */
#include "simulation/shipping/inbound.h"

#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

int Inbound(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const auto& inbound = sim.shipping->inbound;
    return HasIndex(inbound, port.index) ? inbound[port.index][good] : 0;
}

void AddInbound(WorldSim& sim, const PortData& port, const GoodDef& good, int units) {
    // The tally table follows the number of ports, so it is sized before it is indexed.
    sim.shipping->inbound.resize(sim.ports.size());
    int& tally = sim.shipping->inbound[port.index][good];
    tally = Max(tally + units, 0);
}

void BookInbound(WorldSim& sim, Captain& trader, const PortData& port, const GoodDef& good) {
    // The old booking must go first, since the new one overwrites it.
    ReleaseInbound(sim, trader);
    trader.cargoGood = good.id;
    trader.cargoQty = trader.Cargo(good.id);
    AddInbound(sim, port, good, trader.cargoQty);
    NotesOn(sim, trader).booking = Booking{&port, &good, trader.cargoQty};
}

void ReleaseInbound(WorldSim& sim, const Captain& trader) {
    BotNotes* notes = Find(sim.shipping->bots, trader.id);
    if (!notes) return;
    // The booking is emptied as it is read, so a second release takes nothing off.
    if (const auto booking = std::exchange(notes->booking, std::nullopt)) {
        AddInbound(sim, *booking->port, *booking->good, -booking->units);
    }
}

void ClearMainCargo(WorldSim& sim, Captain& trader) {
    ReleaseInbound(sim, trader);
    trader.cargoGood.clear();
    trader.cargoQty = 0;
}

}  // namespace Korvane
