/*
 * Checks the bitmap of explored sea by counting its set bits. Pack() is the common yardstick: the
 * tests reveal discs or decode payloads, then count cells or compare the packed bytes.
 */
#include "navigation/fog_grid.h"

#include "core/base64.h"
#include "core/deflate.h"

#include <gtest/gtest.h>

#include <bit>

namespace Korvane {
namespace {

int SeenCells(const FogGrid& grid) {
    int cells = 0;
    for (const char byte : grid.Pack())
        cells += std::popcount(static_cast<uint8_t>(byte));
    return cells;
}

TEST(FogGrid, RevealsADiscOnce) {
    // The counts equal the number of whole-cell offsets no longer than radius / 50: 100 reaches 2
    // cells and covers 13, 160 reaches 3.2 and covers 37.
    for (const auto& [radius, cells] : {std::pair{100, 13}, {160, 37}, {240, 69}, {1500, 2821}}) {
        FogGrid grid;
        EXPECT_TRUE(grid.Reveal({20000, 9000}, radius));
        EXPECT_EQ(SeenCells(grid), cells) << radius;
        EXPECT_FALSE(grid.Reveal({20000, 9000}, radius));
    }
}

TEST(FogGrid, WrapsEastAndWestButStopsAtThePoles) {
    FogGrid grid;
    grid.Reveal({10, 9000}, 160);
    EXPECT_TRUE(grid.Seen({39860, 9000}));
    EXPECT_TRUE(grid.Seen({-25, 9000}));
    EXPECT_FALSE(grid.Seen({39840, 9000}));

    grid = {};
    grid.Reveal({20000, 19000}, 100);
    // The full disc has rows of 1, 3, 5, 3 and 1; the edge cuts off two, leaving 5 + 3 + 1.
    EXPECT_EQ(SeenCells(grid), 9);
}

TEST(FogGrid, DecodesPayloadsOfAnyLengthWithinItsSize) {
    FogGrid grid;
    grid.Reveal({123, 4567}, 400);
    EXPECT_EQ(FogGrid::Decode(grid.Encode()).Pack(), grid.Pack());

    const FogGrid brief = FogGrid::Decode(ToBase64(Deflate("\x02")));
    // Bits count from the lowest, so 0x02 marks the second cell.
    EXPECT_TRUE(brief.CellSeen(1, 0));
    EXPECT_EQ(SeenCells(brief), 1);
    EXPECT_EQ(SeenCells(FogGrid::Decode(ToBase64(Deflate(std::string(5'000'000, '\xff'))))),
              FogGrid::W * FogGrid::H);
}

}  // namespace
}  // namespace Korvane
