// A chart of open water with a few invented ports, for prices that can be worked out by hand.
#pragma once

#include "navigation/chart.h"
#include "support/test_world.h"

namespace Korvane {

inline constexpr const char* Iberia = "Iberia & Atlantic";

// All toy ports lie on one parallel, so their distance is the difference of their `x`.
inline PortData ToyPort(std::string id, std::string region, std::string culture, float x,
                        PortType type = PortType::City) {
    return {.id = id,
            .name = id,
            .type = type,
            .culture = std::move(culture),
            .region = std::move(region),
            .lat = 5,
            .dockX = x,
            .dockY = 10000};
}

// Without `lanes` the lane network is never ready.
inline std::shared_ptr<Chart> ToyChart(std::vector<PortData> ports,
                                       const std::vector<LaneFile::EdgeData>& lanes = {}) {
    auto chart = std::make_shared<Chart>(
        *WorldMap::FromBytes(std::vector<std::uint8_t>(WorldMap::CellCount)),
        PortRegistry(std::move(ports)));
    if (!lanes.empty()) {
        chart->lanes.Load({.edges = lanes});
    }
    return chart;
}

inline const GoodDef& G(std::string_view id) {
    return TestWorld::GoodOf(id);
}

}  // namespace Korvane
