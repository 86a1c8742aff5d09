/*
 * Builds a world from a shared chart, ties its zones to the notices, and offers lookups by port
 * and id.
 */
#include "simulation/core/world_sim.h"

#include "navigation/chart.h"
#include "simulation/core/assortment.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/zone_notices.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

// Members are built in the order of their declaration: ports refers into chart, and the tables and
// zones are made from ports, so that order must stay.
WorldSim::WorldSim(std::shared_ptr<const Chart> sharedChart, int seed)
    : chart(std::move(sharedChart)),
      ports(chart->ports.All()),
      rnd(seed),
      stateOfPort(ports.size(), nullptr),
      tables(std::make_unique<MarketTables>(ports)),
      shipping(std::make_unique<ShippingState>()),
      zones(ports) {
    BuildAllAssort(*tables, ports);
    // The callback holds this world's address, which stays good because a world cannot be copied.
    zones.OnChange = [this](const std::string& region, ZoneState from, ZoneState to) {
        OnZoneChange(*this, region, from, to);
    };
}

WorldSim::~WorldSim() {
    // The end of any other world must leave the client's pointer alone.
    if (I == this) {
        I = nullptr;
    }
}

const PortData* Port(const WorldSim& sim, std::string_view id) {
    return sim.chart->ports.Find(id);
}

int PortIndex(const WorldSim& sim, std::string_view id) {
    const PortData* port = Port(sim, id);
    return port ? port->index : -1;
}

std::string NextId(WorldSim& sim, std::string_view prefix) {
    // All prefixes share one counter: after 7, the next id ends in 8 whatever its prefix.
    return std::string(prefix) + std::to_string(++sim.idSeq);
}

std::vector<CaptainPtr> DockedAt(const WorldSim& sim, std::string_view portId) {
    std::vector<CaptainPtr> docked;
    for (const CaptainPtr& captain : sim.Captains) {
        if (captain->dockedPort == portId && !captain->isPirate && !captain->isNavy) {
            docked.push_back(captain);
        }
    }
    return docked;
}

}  // namespace Korvane
