// Makes island_rings.txt: for each island a closed loop of grid cells that a ship can follow.
// The island is widened into the open sea, its outline walked, and the walk cut to straight legs.
#include "bake/table.h"
#include "bake/world/nav_grid.h"
#include "bake/world/places.h"
#include "bake/world/recipes.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace Korvane::Bake {
namespace {

constexpr int SeaRoomCells = 2;
constexpr int LongestLegCells = 15;
constexpr float LegStrayCells = 1.3f;
constexpr int LargestIslandCells = 20000;

using Cell = glm::ivec2;  // The column is not wrapped, so that a loop may cross the date line.
using Loop = std::vector<Cell>;

// Water with a whole cell of water on every side.
CellSet ClearWater(const WorldMap& grid) {
    const CellSet water = MainWater(grid);
    CellSet clear = water;
    for (int index = 0; index < WorldMap::CellCount; ++index) {
        clear.samples[index] = IsSurrounded(water, WorldMap::CellOfIndex(index), 1);
    }
    return clear;
}

std::vector<Cell> Members(const CellSet& set) {
    std::vector<Cell> cells;
    for (auto found = std::ranges::find(set.samples, 1); found != set.samples.end();
         found = std::find(found + 1, set.samples.end(), 1)) {
        const GridCell cell = WorldMap::CellOfIndex(static_cast<int>(found - set.samples.begin()));
        cells.emplace_back(cell.x, cell.y);
    }
    return cells;
}

std::array<Cell, 8> Around(Cell cell) {
    std::array<Cell, 8> cells{
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    for (Cell& step : cells) {
        step += cell;
    }
    return cells;
}

// The line, and all the land and inshore water joined to it, if only by a corner.
CellSet IslandAlong(const std::vector<Vec2>& line, const CellSet& clear) {
    CellSet island(clear.width, clear.height);
    std::vector<Cell> cells;
    const auto add = [&](Cell cell) {
        if (!std::exchange(island.At(cell.x, cell.y), 1)) {
            cells.push_back(cell);
        }
    };
    for (const Vec2& point : PointsAlong(line, 1)) {
        add(point / WorldMap::Cell);
    }
    for (size_t next = 0; next < cells.size(); ++next) {
        if (cells.size() > LargestIslandCells) {
            throw std::runtime_error("no clear water parts the island from the mainland");
        }
        for (const Cell& cell : Around(cells[next])) {
            if (!clear.At(cell.x, cell.y)) {
                add(cell);
            }
        }
    }
    return island;
}

// By one cell, except where that would leave no clear water between it and other land.
void Widen(CellSet& island, const CellSet& clear) {
    const auto isPassable = [&](Cell cell) {
        return clear.At(cell.x, cell.y) || island.At(cell.x, cell.y);
    };
    for (const Cell& member : Members(island)) {
        for (const Cell& cell : Around(member)) {
            if (std::ranges::all_of(Around(cell), isPassable)) {
                island.At(cell.x, cell.y) = 1;
            }
        }
    }
}

// Anticlockwise from the southernmost point, with the left hand on the island.
Loop WalkRound(const CellSet& island) {
    const Cell start = Members(island).front() - Cell(0, 1);
    Loop loop{start};
    for (Cell heading(1, 0);; heading = {-heading.y, heading.x}) {
        Cell next = loop.back() + heading;
        while (island.At(next.x, next.y)) {
            heading = {heading.y, -heading.x};
            next = loop.back() + heading;
        }
        if (next == start) {
            return loop;
        }
        // Coming back to a cell closes a blind alley, which is dropped.
        loop.erase(std::ranges::find(loop, next), loop.end());
        loop.push_back(next);
    }
}

bool CanCut(const Loop& loop, size_t first, size_t last, const CellSet& clear) {
    const Vec2 from = Vec2(loop[first]) + 0.5f;
    const Vec2 to = Vec2(loop[last % loop.size()]) + 0.5f;
    const Vec2 leg = to - from;
    if (glm::length(leg) > LongestLegCells || from == to) {
        return false;
    }
    for (size_t skipped = first + 1; skipped < last; ++skipped) {
        const Vec2 offset = Vec2(loop[skipped]) + 0.5f - from;
        if (std::abs(offset.x * leg.y - offset.y * leg.x) > LegStrayCells * glm::length(leg)) {
            return false;
        }
    }
    return std::ranges::all_of(PointsAlong({from, to}, 0.05f), [&](Vec2 point) {
        const Cell cell(glm::floor(point));
        return clear.At(cell.x, cell.y) != 0;
    });
}

Loop Straighten(const Loop& loop, const CellSet& clear) {
    Loop corners;
    for (size_t first = 0; first < loop.size();) {
        corners.push_back(loop[first]);
        size_t last = std::min(loop.size(), first + 2 * LongestLegCells);
        while (last > first + 1 && !CanCut(loop, first, last, clear)) {
            --last;
        }
        first = last;
    }
    return corners;
}

std::string Ring(const std::vector<Vec2>& line, const WorldMap& grid, const CellSet& clear) {
    CellSet island = IslandAlong(line, clear);
    const auto size = std::ranges::count_if(Members(island), [&](Cell cell) {
        return grid.Land({cell.x, cell.y});
    });
    for (int step = 0; step < SeaRoomCells; ++step) {
        Widen(island, clear);
    }
    std::vector<std::string> points;
    for (const Cell& corner : Straighten(WalkRound(island), clear)) {
        points.push_back(fmt::format("{}:{}", WorldMap::WrapColumn(corner.x), corner.y));
    }
    return fmt::format("{};{}", size, fmt::join(points, ","));
}

void MakeRings(const Job& job, const Source& table) {
    const WorldMap grid = LoadNavGrid(job);
    const CellSet clear = ClearWater(grid);
    std::vector<std::string> rings;
    ForEachRow(table,
               [&](const Row& row) { rings.push_back(Ring(ParseLine(row.at(1)), grid, clear)); });
    job.Write("island_rings.txt", fmt::format("{}", fmt::join(rings, "\n")));
}

}  // namespace

Recipe RingsRecipe(const SourceFolders& folders) {
    const Source table{folders.Table("rings.txt")};
    return {.name = "island_rings",
            .version = 1,
            .sources = {table},
            .needs = {"nav_grid"},
            .make = [=](const Job& job) { MakeRings(job, table); }};
}

}  // namespace Korvane::Bake
