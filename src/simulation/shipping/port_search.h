// Picking ports out of a world's list.
#pragma once

#include "simulation/core/port_size.h"
#include "simulation/core/world_sim.h"

#include <optional>
#include <vector>

namespace Korvane {

using PortList = std::vector<const PortData*>;

// In registry order.
template <class Test>
PortList PortsWhere(const WorldSim& sim, Test passes) {
    PortList found;
    for (const PortData& port : sim.ports) {
        if (passes(port)) found.push_back(&port);
    }
    return found;
}

inline PortList PortsOfRegion(const WorldSim& sim, std::string_view region) {
    return PortsWhere(sim, [region](const PortData& port) { return port.region == region; });
}

inline PortList OwnedCapitals(const WorldSim& sim) {
    return PortsWhere(sim, [](const PortData& port) { return IsCapital(port) && IsOwnPort(port); });
}

// The port that scores highest and above `floor`, the first of equals; null when none does.
// `scoreOf` gives no value for a port that is out of the question.
template <class Score>
const PortData* BestPort(const WorldSim& sim, float floor, Score scoreOf) {
    const PortData* best = nullptr;
    for (const PortData& port : sim.ports) {
        const std::optional<float> score = scoreOf(port);
        if (score && *score > floor) {
            floor = *score;
            best = &port;
        }
    }
    return best;
}

}  // namespace Korvane
