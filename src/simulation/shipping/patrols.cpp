#include "simulation/shipping/patrols.h"

#include "simulation/core/distance.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/trade_reach.h"

namespace Korvane {

namespace {

// The shortest and the longest leg, in map units.
struct LegBounds {
    float above;
    float below;
};
constexpr LegBounds PatrolLeg{600, 4500};
constexpr LegBounds ReliefLeg{200, 6000};
constexpr LegBounds HuntLeg{150, Infinity};

// That a navy sails to a troubled region while there is one.
constexpr double ReliefChance = 0.7;

bool IsLegWithin(const WorldSim& sim, const PortData& here, const PortData& to, LegBounds bounds) {
    const float distance = DockDist(here, to);
    return distance > bounds.above && distance < bounds.below && !IsUnreachable(sim, here, to);
}

PortList PortsInRange(const WorldSim& sim, const Captain& captain, const PortData& here,
                      LegBounds bounds) {
    bounds.below = Min(bounds.below, RangeUnits(captain));
    return PortsWhere(sim, [&](const PortData& to) { return IsLegWithin(sim, here, to, bounds); });
}

const PortData* PortNearQuarry(const WorldSim& sim, const Captain& hunter, const PortData& here) {
    const CaptainPtr quarry = hunter.quarry.lock();
    if (!hunter.hunter || !quarry) return nullptr;
    return BestPort(sim, -Infinity, [&](const PortData& to) -> std::optional<float> {
        if (!IsLegWithin(sim, here, to, HuntLeg)) return std::nullopt;
        return -Dist(to.Dock(), quarry->pos);
    });
}

// Its own nation's ports; in unrest most often the troubled regions'; for a hunter, the port
// nearest its quarry; and when nothing else offers, any port in reach.
PortList NavyDestinations(WorldSim& sim, const Captain& navy, const PortData& here) {
    const PortList any = PortsInRange(sim, navy, here, PatrolLeg);
    PortList pool = any;
    std::erase_if(pool, [&navy](const PortData* port) { return port->culture != navy.culture; });
    if (sim.zones.UnrestLevel() > 0 && sim.rnd.Chance(ReliefChance)) {
        PortList troubled = PortsInRange(sim, navy, here, ReliefLeg);
        std::erase_if(troubled, [&sim](const PortData* port) {
            return !Zones::Troubled(sim.zones.StateOf(port->region));
        });
        if (!troubled.empty()) pool = std::move(troubled);
    }
    if (const PortData* port = PortNearQuarry(sim, navy, here)) return {port};
    return pool.empty() ? any : pool;
}

}  // namespace

void PlanPirate(WorldSim& sim, Captain& captain) {
    const PortData* here = Port(sim, captain.dockedPort);
    if (!here) return;
    const PortList pool = captain.isNavy ? NavyDestinations(sim, captain, *here)
                                         : PortsInRange(sim, captain, *here, PatrolLeg);
    if (pool.empty()) {
        captain.dwell = IdleDwell;
        return;
    }
    DepartDirectly(sim, captain, *here, *sim.rnd.Pick(pool));
}

}  // namespace Korvane
