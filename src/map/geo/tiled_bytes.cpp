/*
 * Packs a picture of single bytes into square tiles and unpacks it again. A tile whose cells are
 * all equal shrinks to that one value; the others store their cells in one shared array, in the
 * order in which the tiles are met. Picture relies on that layout to copy whole runs of a row.
 */
#include "map/geo/tiled_bytes.h"

#include <algorithm>

namespace Korvane {

namespace {

Image FirstChannelOf(const Image& image) {
    Image grey(image.width, image.height, PixelFormat::R8);
    const std::size_t stride = BytesPerPixel(image.format);
    for (std::size_t i = 0; i < grey.bytes.size(); ++i)
        grey.bytes[i] = image.bytes[i * stride];
    return grey;
}

}  // namespace

TiledBytes::TiledBytes(const Image& image) : columns(image.width), rows(image.height) {
    // Other formats are reduced to their first channel and built anew. That copy is R8, so this
    // happens once at most.
    if (image.format != PixelFormat::R8) {
        *this = TiledBytes(FirstChannelOf(image));
        return;
    }
    // Rounded up, so that a partial tile at the edge counts: with a TileSide of 64, 130 columns
    // need 3 tiles.
    tileColumns_ = (columns + TileSide - 1) / TileSide;
    const int tileRows = (rows + TileSide - 1) / TileSide;
    tiles_.reserve(static_cast<std::size_t>(tileColumns_) * tileRows);
    for (int tileRow = 0; tileRow < tileRows; ++tileRow) {
        const int top = tileRow * TileSide, height = std::min(TileSide, rows - top);
        for (int tileColumn = 0; tileColumn < tileColumns_; ++tileColumn) {
            const int left = tileColumn * TileSide, width = std::min(TileSide, columns - left);
            const std::uint8_t first = *image.Pixel(left, top);
            bool solid = true;
            // Stops at the first row that holds a different value.
            for (int y = top; y < top + height && solid; ++y) {
                const std::uint8_t* row = image.Pixel(left, y);
                solid =
                    std::all_of(row, row + width, [&](std::uint8_t cell) { return cell == first; });
            }
            if (solid) {
                // For a solid tile `at` is the value itself; otherwise it is the offset of the
                // tile's first cell, so it must be taken before the cells are appended.
                tiles_.push_back({first, 1});
                continue;
            }
            tiles_.push_back({static_cast<std::uint32_t>(cells_.size()), 0});
            // A tile over the edge repeats its last column and row, which no reader reaches.
            for (int y = 0; y < TileSide; ++y) {
                // Padding gives every stored tile the same size, so a row within it is found by
                // multiplying by TileSide.
                const std::uint8_t* row = image.Pixel(left, top + std::min(y, height - 1));
                cells_.insert(cells_.end(), row, row + width);
                cells_.insert(cells_.end(), TileSide - width, row[width - 1]);
            }
        }
    }
    cells_.shrink_to_fit();
}

Image TiledBytes::Picture() const {
    Image image(columns, rows, PixelFormat::R8);
    for (int row = 0; row < rows; ++row) {
        // Starts at the first tile of this row of tiles and steps along with `left`.
        const Tile* tile = &tiles_[static_cast<std::size_t>(row / TileSide) * tileColumns_];
        for (int left = 0; left < columns; left += TileSide, ++tile) {
            std::uint8_t* out = image.Pixel(left, row);
            // Cuts the last tile to the picture's width, leaving the padding out.
            const int width = std::min(TileSide, columns - left);
            if (tile->solid) {
                std::fill_n(out, width, static_cast<std::uint8_t>(tile->at));
            } else {
                std::copy_n(&cells_[tile->at + static_cast<std::size_t>(row % TileSide) * TileSide],
                            width, out);
            }
        }
    }
    return image;
}

}  // namespace Korvane
