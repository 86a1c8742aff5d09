#include "simulation/shipping/shipping.h"

#include "simulation/core/taxes.h"
#include "simulation/shipping/capital_waves.h"
#include "simulation/shipping/crown_patrols.h"
#include "simulation/shipping/navy_encounters.h"
#include "simulation/shipping/pirate_encounters.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/settling_gateway.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_traders.h"
#include "simulation/shipping/spawn_warships.h"

namespace Korvane {

void SpawnFleets(WorldSim& sim) {
    // A mirror's battles are the server's: it settles none of its own.
    if (!sim.shipping->gateway && !sim.online) {
        sim.shipping->gateway = std::make_unique<SettlingGateway>(sim);
    }
    if (CapSpawn) {
        SpawnNeutrals(sim);
    } else {
        for (int count = 0; count < sim.botCount; ++count) {
            SpawnTrader(sim);
        }
        SpawnEliteTraders(sim);
    }
    for (int count = 0; count < sim.pirateCount; ++count) {
        SpawnPirate(sim);
    }
    for (const PortData* capital : OwnedCapitals(sim)) {
        SpawnNavy(sim, capital);
    }
}

void TickEncounters(WorldSim& sim, float dt) {
    CheckPirates(sim, dt);
    // A tick in which a patrol has caught a human brings no new pirates and no navy fight.
    if (!CheckHunters(sim)) {
        RespawnPirates(sim);
        CheckNavy(sim, dt);
    }
    if (sim.shipping->gateway) sim.shipping->gateway->Update();
    FlushDestroyed(sim);
}

}  // namespace Korvane
