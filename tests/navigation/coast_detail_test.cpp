/*
 * Checks finely drawn coast through a full round trip: cells are added, packed, unpacked and asked
 * point by point whether they are land. A point outside the detailed cells gets no answer at all,
 * which differs from the answer "not land". The packed form must be complete and in order, or
 * unpacking throws.
 */
#include "navigation/coast_detail.h"

#include "core/bytes.h"
#include "core/deflate.h"
#include "core/parse.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

// A cell on the seam whose south-western square is land, and one whose north-eastern square is.
CoastDetail TwoCells() {
    CoastDetail detail;
    // The ten numbers are rows from south to north, and bit 0 is the western square of its row.
    // Bit 9 of the last row is thus the north-eastern corner.
    detail.Add({0, 900}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    detail.Add({WorldMap::GridW - 1, 900}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1 << 9});
    return detail;
}

TEST(CoastDetail, AnswersSquareBySquareInItsCellsAndNowhereElse) {
    const CoastDetail detail = CoastDetail::Unpack(TwoCells().Pack());
    ASSERT_EQ(detail.CellCount(), 2);
    const struct {
        Vec2 point;
        std::optional<bool> land;
    } cases[] = {
        {{0.5f, 9000.5f}, true},     {{1.5f, 9000.5f}, false},
        {{40000.2f, 9000.9f}, true},  // wrapped onto the seam's eastern side
        {{-0.5f, 9009.5f}, true},    {{-1.5f, 9009.5f}, false},
        {{15, 9005}, std::nullopt},
    };
    // A cell is 10 units wide and a square 1, so y = 9009.5 is the top row of cell 900, and x =
    // -0.5 wraps to the last square of the last column.
    for (const auto& [point, land] : cases) {
        EXPECT_EQ(detail.LandAt(point), land) << point.x << ", " << point.y;
    }
}

TEST(CoastDetail, RefusesAFileThatIsCutShortOrOutOfOrder) {
    const std::string whole = InflateUpTo(TwoCells().Pack(), 1000);
    EXPECT_THROW(CoastDetail::Unpack(Deflate(whole.substr(0, whole.size() - 1))), ParseError);
    EXPECT_THROW(CoastDetail::Unpack(Deflate(whole + "x")), ParseError);

    std::string swapped;
    AppendNumber<std::uint32_t>(swapped, 2);
    // After the 4-byte count the two cells take equal halves. Swapping them keeps the count and
    // length right, so only the order can be refused.
    const std::size_t cell = (whole.size() - 4) / 2;
    swapped += whole.substr(4 + cell, cell) + whole.substr(4, cell);
    EXPECT_THROW(CoastDetail::Unpack(Deflate(swapped)), ParseError);
}

}  // namespace
}  // namespace Korvane
