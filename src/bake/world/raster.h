// A rectangle of samples, row 0 in the south, that wraps east-west and clamps north-south.
#pragma once

#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Korvane::Bake {

// Samples lie row by row from the south, each row from west to east, and `samples` holds width
// times height of them. Changing one of the three alone breaks the indexing.
template <typename Sample>
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Sample> samples;

    Raster() = default;
    Raster(int columns, int rows, Sample fill = {})
        : width(columns), height(rows), samples(static_cast<size_t>(columns) * rows, fill) {}

    // Unchecked: the sample must lie inside.
    Sample& operator()(int column, int row) { return samples[Index(column, row)]; }
    const Sample& operator()(int column, int row) const { return samples[Index(column, row)]; }

    Sample& At(int column, int row) { return samples[WrappedIndex(column, row)]; }
    const Sample& At(int column, int row) const { return samples[WrappedIndex(column, row)]; }

    // Bilinear. Sample centres lie at whole coordinates.
    auto Blend(float column, float row) const {
        // Floor, not a plain cast, keeps the weights between 0 and 1 west of column 0: -0.25 gives
        // west -1 and across 0.75, so column 0 weighs three quarters.
        const int west = static_cast<int>(std::floor(column));
        const int south = static_cast<int>(std::floor(row));
        const float across = column - static_cast<float>(west);
        const float up = row - static_cast<float>(south);
        const auto along = [&](int line) {
            return At(west, line) * (1 - across) + At(west + 1, line) * across;
        };
        return along(south) * (1 - up) + along(south + 1) * up;
    }

private:
    // Widened before multiplying, so that a large raster cannot overflow an int.
    size_t Index(int column, int row) const { return static_cast<size_t>(row) * width + column; }

    // In a raster 10 wide and 10 high, column -1 becomes 9 and row 12 becomes 9. There must be at
    // least one row and one column.
    size_t WrappedIndex(int column, int row) const {
        if (column < 0 || column >= width) {
            column = FloorMod(column, width);
        }
        return Index(column, std::clamp(row, 0, height - 1));
    }
};

}  // namespace Korvane::Bake
