/*
 * Builds the small test world by collecting land, ports, rings and coast details, and then making
 * a Chart from them. Callers count cells from the sea's own corner, and OnGrid turns these into
 * grid cells wherever one is stored. The Build functions are const and leave what was collected as
 * it is, so one sea can give several charts with different options.
 */
#include "navigation/small_sea.h"

#include "core/format.h"
#include "core/text.h"
#include "navigation/work_clock.h"

namespace Korvane {
namespace {

GridCell OnGrid(GridCell cell) {
    constexpr int SouthRow = 850;
    // Column 100 becomes -150 and wraps to 3850, while column 280 becomes 30. Rows do not wrap, so
    // a row must stay between -850 and 1038.
    return {WorldMap::WrapColumn(cell.x - SmallSea::SeamColumn), SouthRow + cell.y};
}

}  // namespace

SmallSea::SmallSea() : cells(WorldMap::CellCount, static_cast<std::uint8_t>(CellClass::Land)) {
    // The rest of the world stays land, so no route can leave the sea unless a test digs further.
    Fill({0, 0}, {Width - 1, Height - 1}, CellClass::Deep);
}

Vec2 SmallSea::At(int column, int row) {
    return WorldMap::CentreOf(OnGrid({column, row}));
}

SmallSea& SmallSea::Fill(GridCell from, GridCell to, CellClass with) {
    for (int y = from.y; y <= to.y; ++y) {
        for (int x = from.x; x <= to.x; ++x) {
            // Each cell is converted by itself, so a range may run across the seam: columns 249
            // and 250 land in 3999 and 0. A range given backwards fills nothing.
            cells[WorldMap::IndexOf(OnGrid({x, y}))] = static_cast<std::uint8_t>(with);
        }
    }
    return *this;
}

SmallSea& SmallSea::Port(const std::string& id, int column, int row, const std::string& culture) {
    const Vec2 dock = At(column, row);
    // The cell itself is left as it is, and the port's place and its dock are the same point.
    ports.push_back({.id = id,
                     .name = Capitalized(id),
                     .culture = culture,
                     .owner = culture,
                     .x = dock.x,
                     .y = dock.y,
                     .dockX = dock.x,
                     .dockY = dock.y});
    return *this;
}

SmallSea& SmallSea::Ring(const std::vector<GridCell>& corners) {
    const auto text = [](GridCell cell) {
        // Grid cells, not world units: {10, 20} is written as 3760:870.
        return Format("{0}:{1}", OnGrid(cell).x, OnGrid(cell).y);
    };
    ringTable += "100;" + Join(corners, ",", text) + "\n";
    return *this;
}

SmallSea& SmallSea::Coast(GridCell cell, const CoastDetail::Squares& land) {
    coast[WorldMap::IndexOf(OnGrid(cell))] = land;
    return *this;
}

std::shared_ptr<Chart> SmallSea::Build() const {
    return Build({.clock = &WorkClock::Shared()});
}

std::shared_ptr<Chart> SmallSea::Build(const RouteFinderOptions& options) const {
    WorldMap grid = WorldMap::FromBytes(cells).value();
    if (!coast.empty()) {
        CoastDetail detail;
        for (const auto& [index, land] : coast) {
            detail.Add(WorldMap::CellOfIndex(index), land);
        }
        // Has to come before the grid is moved into the chart.
        grid.SetCoast(std::move(detail));
    }
    return std::make_shared<Chart>(std::move(grid), PortRegistry(ports),
                                   IslandRings::Parse(ringTable), options);
}

std::shared_ptr<Chart> SmallSea::BuildWithLanes() const {
    auto chart = Build();
    chart->lanes.Begin(chart->finder, {});
    // Waits for the lanes, so that callers get a chart whose lanes can be used at once.
    chart->lanes.AwaitBuild();
    return chart;
}

bool StaysAtSea(const WorldMap& grid, const Course& course) {
    for (std::size_t leg = 1; leg < course.size(); ++leg) {
        const Vec2 line = GeoMath::Delta(course[leg - 1], course[leg]);
        // A leg of 3.2 units gives 8 steps of 0.4. The added 1 keeps a leg of no length from
        // dividing by zero.
        const int probes = CeilToInt(Length(line) * 2) + 1;
        for (int probe = 0; probe <= probes; ++probe) {
            if (grid.IsBlocked(course[leg - 1] + line * (static_cast<float>(probe) / probes))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Korvane
