#include "map/geo/tiled_bytes.h"

#include <algorithm>

namespace Korvane {

TiledBytes::TiledBytes(const Image& image) : columns(image.width), rows(image.height) {
    tileColumns_ = (columns + TileSide - 1) / TileSide;
    const int tileRows = (rows + TileSide - 1) / TileSide;
    tiles_.reserve(static_cast<std::size_t>(tileColumns_) * tileRows);
    std::vector<std::uint8_t> tile(TileSide * TileSide);
    for (int tileRow = 0; tileRow < tileRows; ++tileRow) {
        for (int tileColumn = 0; tileColumn < tileColumns_; ++tileColumn) {
            // A tile over the edge repeats its last column and row, which no reader reaches.
            for (int y = 0; y < TileSide; ++y) {
                const int row = std::min(tileRow * TileSide + y, rows - 1);
                for (int x = 0; x < TileSide; ++x) {
                    const int column = std::min(tileColumn * TileSide + x, columns - 1);
                    tile[y * TileSide + x] = *image.Pixel(column, row);
                }
            }
            if (std::ranges::all_of(tile, [&](std::uint8_t cell) { return cell == tile[0]; })) {
                tiles_.push_back({tile[0], 1});
            } else {
                tiles_.push_back({static_cast<std::uint32_t>(cells_.size()), 0});
                cells_.insert(cells_.end(), tile.begin(), tile.end());
            }
        }
    }
    cells_.shrink_to_fit();
}

Image TiledBytes::Expand() const {
    Image image(columns, rows, PixelFormat::R8);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            *image.Pixel(column, row) = At(column, row);
    }
    return image;
}

}  // namespace Korvane
