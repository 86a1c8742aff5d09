/*
 * Loads the data that captains share from an assets folder and ties it together in one Chart.
 * Ports and grid must be there, while a missing coast or ring table only earns a warning.
 * LoadChart runs the readers, builds the Chart and starts the lanes last, since these work with
 * the finder and ports inside it.
 */
#include "navigation/chart.h"

#include "core/files.h"
#include "core/log.h"
#include "core/parse.h"
#include "navigation/coast_detail.h"

namespace Korvane {
namespace {

WorldMap ReadGrid(const Path& file) {
    const std::string bytes = ReadFile(file);
    auto grid = WorldMap::FromBytes({bytes.begin(), bytes.end()});
    if (!grid) {
        throw FileError(file.string() + " is not a navigation grid");
    }
    return std::move(*grid);
}

// Without the coast's detail, ships keep off the grid's land, which may lie a cell from the drawn.
void ReadCoast(const Path& file, WorldMap& grid) {
    const auto packed = TryReadFile(file);
    if (!packed) {
        Log::Warn("[Navigator] no coast detail in {0}", file.string());
        return;
    }
    try {
        grid.SetCoast(CoastDetail::Unpack(*packed));
    } catch (const ParseError& error) {
        throw FileError(file.string() + " is not a coast: " + error.what());
    }
}

PortRegistry ReadPorts(const Path& file) {
    PortRegistry ports = PortRegistry::Parse(ReadFile(file));
    if (ports.Count() == 0) {
        throw FileError(file.string() + " lists no ports");
    }
    return ports;
}

// Without rings, courses round islands are searched for like any others.
IslandRings ReadRings(const Path& file) {
    const auto table = TryReadFile(file);
    if (!table) {
        Log::Warn("[Navigator] no island rings in {0}", file.string());
    }
    return IslandRings::Parse(table.value_or(""));
}

}  // namespace

// Members are built in the order the struct declares them, so grid and ports must stay ahead of
// what is made from them. The later ones are given the members, as the parameters have been moved
// from by then.
Chart::Chart(WorldMap map, PortRegistry registry, IslandRings islandRings,
             RouteFinderOptions options)
    : grid(std::move(map)),
      ports(std::move(registry)),
      rings(std::move(islandRings)),
      reach(grid),
      finder(grid, options),
      lanes(HubsOf(ports)),
      laneStatistics(grid) {}

std::shared_ptr<Chart> LoadChart(const Path& assets, const ChartOptions& options) {
    PortRegistry ports = ReadPorts(assets / "ports.json");
    WorldMap grid = ReadGrid(assets / "nav_grid.bin");
    // The coast has to go in now, because inside the Chart the grid is const.
    ReadCoast(assets / CoastDetailFile, grid);
    auto chart = std::make_shared<Chart>(std::move(grid), std::move(ports),
                                         ReadRings(assets / "island_rings.txt"), options.finder);
    std::vector<Path> laneFiles{assets / LaneFileName};
    if (!options.dataFolder.empty()) {
        laneFiles.push_back(options.dataFolder / LaneFileName);
    }
    if (options.amendLanes) {
        // The lambda refers to the Chart's own ports, since the local ones have been moved from.
        // They are declared before the lanes and so outlive them.
        chart->lanes.Amend([amend = options.amendLanes, &ports = chart->ports](LaneFile& lanes) {
            amend(ports, lanes);
        });
    }
    chart->lanes.Begin(chart->finder, laneFiles);
    return chart;
}

}  // namespace Korvane
