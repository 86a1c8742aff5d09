// What the route finder works out about a grid once: the main body of water, outside which no
// route starts or ends, and a coarse copy of it in blocks of 8 x 8 cells that steers the searches.
#pragma once

#include "navigation/search_heap.h"
#include "navigation/world_map.h"

#include <array>
#include <optional>
#include <vector>

namespace Korvane::Nav {

// The eight steps, anticlockwise from east. Neighbours are always visited in this order.
inline constexpr std::array<GridCell, 8> Steps = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

inline constexpr int BlockCells = 8;
inline constexpr int BlockColumns = WorldMap::GridW / BlockCells;
inline constexpr int BlockRows = (WorldMap::GridH + BlockCells - 1) / BlockCells;
inline constexpr int BlockCount = BlockColumns * BlockRows;

constexpr int BlockOf(GridCell cell) {
    return cell.x / BlockCells + BlockColumns * (cell.y / BlockCells);
}

// For each block, the km by sea to one goal; Unreachable where there is no way.
using CoarseField = std::vector<float>;

// For each block, whether a search may enter it.
using Corridor = std::vector<bool>;

class Waters {
public:
    explicit Waters(const WorldMap& grid);

    // The cosine of a row's latitude, by which its cells are narrower than they are high.
    float RowCosine(int row) const { return cosRow[static_cast<std::size_t>(row)]; }

    // The first cell of main water on the smallest square around `cell` that has one.
    std::optional<GridCell> Snap(GridCell cell, int radius) const;

    CoarseField CoarseFrom(GridCell goal, Heap& heap) const;

    // The blocks within `radius` of the way down the field; none when the start is cut off.
    std::optional<Corridor> CorridorOf(const CoarseField& field, GridCell start, int radius) const;

private:
    bool IsMainWater(GridCell cell) const;
    std::optional<int> OpenNeighbour(int block, GridCell step) const;

    std::vector<float> cosRow;
    std::vector<bool> mainWater;
    std::vector<bool> openBlocks;  // some cell of the block is main water
};

}  // namespace Korvane::Nav
