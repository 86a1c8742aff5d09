// Everything about the world's waters that all captains share: the grid, the ports, the island
// rings, the lanes, and the finders and caches that work on them. A const Chart is safe to use
// from any number of threads; a task that may outlive its caller holds it by shared_ptr.
#pragma once

#include "navigation/island_rings.h"
#include "navigation/lane_net.h"
#include "navigation/port_reach.h"
#include "navigation/port_registry.h"
#include "navigation/route_finder.h"
#include "navigation/sea_statistics.h"
#include "navigation/world_map.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Korvane {

struct Chart {
    // The lanes are not ready until lanes.Begin or lanes.Load is called.
    Chart(WorldMap map, PortRegistry registry, IslandRings islandRings = {},
          RouteFinderOptions options = {});

    const WorldMap grid;
    const PortRegistry ports;
    const IslandRings rings;
    const PortReach reach;
    const RouteFinder finder;
    LaneNet lanes;
    const SeaRoutes::LaneStatistics laneStatistics;
};

using ChartPtr = std::shared_ptr<const Chart>;

struct ChartOptions {
    RouteFinderOptions finder{};

    // Where lanes are kept when the packaged ones do not fit and they must be built, which
    // happens in the background. When empty, they replace the packaged file if that is writable.
    std::filesystem::path dataFolder{};

    // Changes the lanes as they are loaded (see LaneNet::Amend).
    std::function<void(const PortRegistry&, LaneFile&)> amendLanes{};
};

// Reads ports.json, nav_grid.bin, coast_detail.bin, island_rings.txt and the lanes from an assets
// folder. Throws, naming the file, when the ports or the grid are missing or damaged, or the
// coast is damaged.
std::shared_ptr<Chart> LoadChart(const std::filesystem::path& assets,
                                 const ChartOptions& options = {});

}  // namespace Korvane
