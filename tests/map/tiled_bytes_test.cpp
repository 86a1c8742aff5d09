#include "map/geo/tiled_bytes.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// A coast down a grid whose size is no multiple of a tile: solid sea, solid land, and a steep
// ramp between them, with a lone cell in the sea and another in the last corner.
Image CoastPicture() {
    constexpr int Columns = 8 * TiledBytes::TileSide + 7, Rows = 2 * TiledBytes::TileSide + 5;
    Image image(Columns, Rows, PixelFormat::R8);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int ramp = (column - 100) * 20 + row / 8;
            *image.Pixel(column, row) = static_cast<std::uint8_t>(Clamp(ramp, 0, 255));
        }
    }
    *image.Pixel(3, 3) = 200;
    *image.Pixel(Columns - 1, Rows - 1) = 17;
    return image;
}

TEST(TiledBytes, ReadsAsThePlainGrid) {
    const Image image = CoastPicture();
    const TiledBytes tiled(image);
    const ByteGrid plain{image.bytes.data(), image.width, image.height};
    ASSERT_EQ(tiled.columns, image.width);
    ASSERT_EQ(tiled.rows, image.height);
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column)
            ASSERT_EQ(tiled.At(column, row), plain.At(column, row)) << column << ", " << row;
    }
    EXPECT_EQ(tiled.Picture().bytes, image.bytes);
    // Between cells, across the seam where columns wrap, and past the last row.
    for (const Vec2& cell : {Vec2(3.5f, 3.2f), Vec2(101.3f, 10.8f), Vec2(0.1f, 20.5f),
                             Vec2(image.width - 0.2f, image.height + 3.0f), Vec2(-5.0f, -1.0f)})
        EXPECT_EQ(tiled.Blend(cell), plain.Blend(cell)) << cell.x << ", " << cell.y;

    // A colour picture reads by its red.
    Image colour(image.width, image.height);
    for (size_t i = 0; i < image.bytes.size(); ++i)
        colour.bytes[4 * i] = image.bytes[i], colour.bytes[4 * i + 1] = 99;
    const TiledBytes fromColour(colour);
    for (const auto& [column, row] : {std::pair(3, 3), std::pair(101, 40), std::pair(262, 68)})
        EXPECT_EQ(fromColour.At(column, row), plain.At(column, row));
}

TEST(TiledBytes, KeepsOnlyTheTilesThatVary) {
    const Image image = CoastPicture();
    const TiledBytes tiled(image);
    EXPECT_LT(tiled.Bytes(), image.bytes.size() / 3);

    Image sea(1, 1, PixelFormat::R8);
    const TiledBytes one(sea);
    EXPECT_FALSE(one.Empty());
    EXPECT_EQ(one.At(0, 0), 0);
    EXPECT_TRUE(TiledBytes().Empty());
}

}  // namespace
}  // namespace Korvane
