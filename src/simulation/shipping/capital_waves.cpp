/*
 * Adds computer traders to the world. SpawnNeutrals places a set number in each region with a
 * port, while TickCapSpawn turns elapsed days into waves, and in each wave ReleaseTrader may send
 * one trader from every owned capital. Those beyond the free allowance are charged to the nation's
 * treasury, and a capital that cannot pay misses that wave.
 */
#include "simulation/shipping/capital_waves.h"

#include "core/ordered_map.h"
#include "model/ship_classes.h"
#include "simulation/core/taxes.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/spawn_traders.h"

namespace Korvane {

namespace {

constexpr double DaysBetweenWaves = 1.0 / 30;
constexpr double UsualFleetPrice = 4500;
constexpr double UsualPurse = 5500;

double TraderPrice() {
    const ShipClass* forced = Eco::Ship(BotForceShip);
    // Three forced ships at 1000 each make 8500 with the purse; without a forced class the price
    // is 10000.
    return UsualPurse + (forced ? forced->price * Max(BotForceN, 1) : UsualFleetPrice);
}

bool TreasuryPays(WorldSim& sim, const PortData& capital) {
    // A port without a culture draws on the entry named "?". A treasury that is absent or short
    // pays nothing, so no part payment is taken.
    double* treasury = Find(sim.NationTreasury, capital.culture.empty() ? "?" : capital.culture);
    if (!treasury || *treasury < TraderPrice()) return false;
    *treasury -= TraderPrice();
    return true;
}

void ReleaseTrader(WorldSim& sim, const PortData& capital) {
    int& released = sim.shipping->capReleased[capital.id];
    if (CapMax >= 1 && released >= CapMax) return;
    const bool free = released < CapWave;
    if (!free && !TreasuryPays(sim, capital)) return;
    ++(free ? sim.shipping->stats.CapFree : sim.shipping->stats.CapPaid);
    SpawnTrader(sim, {.home = &capital, .exact = true});
    ++released;
}

}  // namespace

void SpawnNeutrals(WorldSim& sim) {
    // Every region that has a port, in the order the port list first names it.
    OrderedMap<std::string, PortList> portsByRegion;
    for (const PortData& port : sim.ports) {
        if (!port.region.empty()) portsByRegion[port.region].push_back(&port);
    }
    for (const auto& [region, ports] : portsByRegion) {
        for (int count = 0; count < NeutralPerRegion; ++count) {
            sim.neutralBots.insert(
                SpawnTrader(sim, {.home = sim.rnd.Pick(ports), .exact = true})->id);
        }
    }
}

void TickCapSpawn(WorldSim& sim, double dayDt) {
    if (!CapSpawn) return;
    double& waited = sim.shipping->capAcc;
    // Time left over stays in capAcc for the next tick: from zero, 0.05 days give one wave and
    // leave about 0.017. A long tick gives several waves.
    for (waited += dayDt; waited >= DaysBetweenWaves; waited -= DaysBetweenWaves) {
        for (const PortData* capital : OwnedCapitals(sim)) {
            ReleaseTrader(sim, *capital);
        }
    }
}

float NationDev(const WorldSim& sim, std::string_view culture) {
    float ports = 0;
    float calm = 0;
    for (const PortData& port : sim.ports) {
        if (port.culture != culture) continue;
        ++ports;
        if (!Zones::Troubled(sim.zones.StateOf(port.region))) ++calm;
    }
    // With 3 of 4 ports calm this is 3 * 0.6 / 4 + 0.4 = 0.85. A nation without ports gets 0.5.
    return ports > 0 ? calm * 0.6f / ports + 0.4f : 0.5f;
}

}  // namespace Korvane
