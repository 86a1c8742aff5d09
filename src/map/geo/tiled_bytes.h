// A large grid of one byte a cell, kept in square tiles so that a tile of one value costs one
// byte. The coast field is open sea or deep land over most of the world, so it takes a fifth of
// its plain size.
#pragma once

#include "engine/assets/image.h"
#include "map/geo/byte_grid.h"

#include <cstdint>
#include <vector>

namespace Korvane {

class TiledBytes {
public:
    static constexpr int TileSide = 32;

    TiledBytes() = default;
    // Of the first channel of each pixel; row 0 comes first.
    explicit TiledBytes(const Image& image);

    bool Empty() const { return columns == 0; }
    std::uint8_t At(int column, int row) const {
        const Tile tile =
            tiles_[static_cast<std::size_t>(row / TileSide) * tileColumns_ + column / TileSide];
        if (tile.solid) return static_cast<std::uint8_t>(tile.at);
        return cells_[tile.at + static_cast<std::size_t>(row % TileSide) * TileSide +
                      column % TileSide];
    }
    // As ByteGrid::Blend.
    float Blend(Vec2 cell) const { return BlendBytes(*this, cell); }
    // The grid as an R8 picture again, cell for cell.
    Image Picture() const;
    // What the tiles hold, for a caller that counts memory.
    std::size_t Bytes() const { return cells_.size() + tiles_.size() * sizeof(Tile); }

    int columns = 0;
    int rows = 0;

private:
    // A solid tile is the value `at`; any other starts at cell `at` of `cells_`.
    struct Tile {
        std::uint32_t at : 31;
        std::uint32_t solid : 1;
    };

    int tileColumns_ = 0;
    std::vector<Tile> tiles_;
    std::vector<std::uint8_t> cells_;  // TileSide rows of TileSide, for each tile that is not solid
};

}  // namespace Korvane
