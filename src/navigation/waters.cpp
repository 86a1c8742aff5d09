/*
 * Prepares the grid for route searches. The constructor floods the water to find its largest body,
 * and marks as open the blocks that hold some of it. Snap moves a cell to that body, and
 * CoarseFrom measures the km from a goal outwards over the open blocks. CorridorOf then walks down
 * that field from the start, marking the blocks around each one that it passes.
 */
#include "navigation/waters.h"

#include "core/maths.h"
#include "model/geo_math.h"
#include "navigation/course.h"

#include <cmath>

namespace Korvane::Nav {
namespace {

constexpr double LeastCosine = 0.087;
constexpr float BlockKm = 80.064f;
// About the square of BlockKm, so the two must change together.
constexpr float BlockKmSquared = 6410.2446f;

std::vector<float> RowCosines() {
    std::vector<float> cosines;
    for (int row = 0; row < WorldMap::GridH; ++row) {
        const double lat = WorldMap::CentreOf({0, row}).y * 0.009 - GeoMath::LatMax;
        cosines.push_back(static_cast<float>(std::max(std::cos(Radians(lat)), LeastCosine)));
    }
    return cosines;
}

// Marks the water joined to `seed` side to side, and counts it.
int Flood(const WorldMap& grid, int seed, std::vector<bool>& marked) {
    std::vector<int> pending{seed};
    marked[seed] = true;
    int count = 0;
    const auto reach = [&](int column, int row) {
        const int index = WorldMap::IndexOf({column, row});
        // The row is tested first, as `marked` has no entry beyond the poles. Marking a cell when
        // it is pushed, not when it is popped, keeps it from being counted twice.
        if (WorldMap::HasRow(row) && !marked[index] && !grid.Land({column, row})) {
            marked[index] = true;
            pending.push_back(index);
        }
    };
    while (!pending.empty()) {
        const auto [x, y] = WorldMap::CellOfIndex(pending.back());
        pending.pop_back();
        ++count;
        reach(x, y + 1);
        reach(x, y - 1);
        reach(WorldMap::WrapColumn(x - 1), y);
        reach(WorldMap::WrapColumn(x + 1), y);
    }
    return count;
}

std::vector<bool> LargestBodyOfWater(const WorldMap& grid) {
    std::vector<bool> marked(WorldMap::CellCount);
    int largestSeed = 0;
    int largestCount = 0;
    for (int index = 0; index < WorldMap::CellCount; ++index) {
        if (marked[index] || grid.Land(WorldMap::CellOfIndex(index))) {
            continue;
        }
        if (const int count = Flood(grid, index, marked); count > largestCount) {
            largestCount = count;
            largestSeed = index;
        }
    }
    // By now every body of water is marked, so the marks are cleared and the largest is flooded
    // again from its seed.
    marked.assign(WorldMap::CellCount, false);
    if (largestCount > 0) {
        Flood(grid, largestSeed, marked);
    }
    return marked;
}

std::optional<int> BlockAt(int block, GridCell offset) {
    const int row = block / BlockColumns + offset.y;
    if (row < 0 || row >= BlockRows) {
        return std::nullopt;
    }
    // The column wraps and the row does not: with 500 columns, a step west from block 500 gives
    // 999 % 500 = 499 in row 1, which is block 999.
    return (block + offset.x + BlockColumns) % BlockColumns + row * BlockColumns;
}

void MarkAround(Corridor& corridor, int block, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (const auto near = BlockAt(block, {dx, dy})) {
                corridor[*near] = true;
            }
        }
    }
}

}  // namespace

Waters::Waters(const WorldMap& grid)
    : cosRow(RowCosines()), mainWater(LargestBodyOfWater(grid)), openBlocks(BlockCount) {
    for (int y = 0; y < WorldMap::GridH; ++y) {
        for (int x = 0; x < WorldMap::GridW; ++x) {
            if (IsMainWater({x, y})) {
                openBlocks[BlockOf({x, y})] = true;
            }
        }
    }
}

bool Waters::IsMainWater(GridCell cell) const {
    return WorldMap::HasRow(cell.y) && mainWater[WorldMap::IndexOf(cell)];
}

std::optional<int> Waters::OpenNeighbour(int block, GridCell step) const {
    const auto neighbour = BlockAt(block, step);
    return neighbour && openBlocks[*neighbour] ? neighbour : std::nullopt;
}

std::optional<GridCell> Waters::Snap(GridCell cell, int radius) const {
    for (int ring = 0; ring <= radius; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            // The first and last rows of a ring are walked whole, the others only at their two
            // ends, so ring 2 tests 5 + 2 + 2 + 2 + 5 = 16 cells. Ring 0 takes the stride of 1, as
            // a stride of 0 would never end.
            const int stride = std::abs(dy) == ring ? 1 : 2 * ring;
            for (int dx = -ring; dx <= ring; dx += stride) {
                const GridCell near{WorldMap::WrapColumn(cell.x + dx), cell.y + dy};
                if (IsMainWater(near)) {
                    return near;
                }
            }
        }
    }
    return std::nullopt;
}

CoarseField Waters::CoarseFrom(GridCell goal, Heap& heap) const {
    CoarseField field(BlockCount, Unreachable);
    field[BlockOf(goal)] = 0.0f;
    heap.Clear();
    heap.Push({0.0f, BlockOf(goal)});
    while (!heap.Empty()) {
        const auto [km, block] = heap.Pop();
        // A block is pushed again whenever a shorter way to it is found, so an older, longer entry
        // is skipped.
        if (field[block] < km) {
            continue;
        }
        const int middleRow = block / BlockColumns * BlockCells + BlockCells / 2;
        // The grid cuts the last row of blocks short: its middle would be 236 * 8 + 4 = 1892,
        // beyond the last row, 1888.
        const float eastKm = RowCosine(std::min(middleRow, WorldMap::GridH - 1)) * BlockKm;
        const float diagonalKm = std::sqrt(eastKm * eastKm + BlockKmSquared);
        for (const GridCell step : Steps) {
            const auto next = OpenNeighbour(block, step);
            const float nextKm = km + (step.x == 0 ? BlockKm : step.y == 0 ? eastKm : diagonalKm);
            if (next && nextKm < field[*next]) {
                field[*next] = nextKm;
                heap.Push({nextKm, *next});
            }
        }
    }
    return field;
}

std::optional<Corridor> Waters::CorridorOf(const CoarseField& field, GridCell start,
                                           int radius) const {
    int block = BlockOf(start);
    if (field[block] == Unreachable) {
        return std::nullopt;
    }
    Corridor corridor(BlockCount);
    while (true) {
        MarkAround(corridor, block, radius);
        int lowest = block;
        for (const GridCell step : Steps) {
            const auto next = OpenNeighbour(block, step);
            // Only a strictly lower block is taken, so the km fall with each step and the walk
            // must end.
            if (next && field[*next] < field[lowest]) {
                lowest = *next;
            }
        }
        if (lowest == block) {
            return corridor;
        }
        block = lowest;
    }
}

}  // namespace Korvane::Nav
