// Reading one channel of a grid of bytes between its cells.
#pragma once

#include "core/vector.h"

#include <cstdint>

namespace Korvane {

// A view; row 0 comes first.
struct ByteGrid {
    const std::uint8_t* bytes = nullptr;  // of this channel in the first cell
    int columns = 0;
    int rows = 0;
    int stride = 1;  // bytes to a cell

    std::uint8_t At(int column, int row) const {
        return bytes[(static_cast<std::size_t>(row) * columns + column) * stride];
    }

    // 0..1. `cell` counts cells from the grid's corner, so the first one's centre is (0.5, 0.5).
    // Columns wrap, and rows end at the edge.
    float Blend(Vec2 cell) const;
};

// ByteGrid::Blend, of any grid that has `columns`, `rows` and At(column, row).
template <class Grid>
float BlendBytes(const Grid& grid, Vec2 cell) {
    const Vec2 first = glm::floor(cell - 0.5f);
    const Vec2 share = cell - 0.5f - first;
    const int west = FloorMod(TruncToInt(first.x), grid.columns);
    const int east = west + 1 == grid.columns ? 0 : west + 1;
    const auto along = [&](float y) {
        const int row = Clamp(TruncToInt(y), 0, grid.rows - 1);
        return LerpUnclamped(grid.At(west, row), grid.At(east, row), share.x);
    };
    return LerpUnclamped(along(first.y), along(first.y + 1), share.y) / 255;
}

inline float ByteGrid::Blend(Vec2 cell) const {
    return BlendBytes(*this, cell);
}

}  // namespace Korvane
