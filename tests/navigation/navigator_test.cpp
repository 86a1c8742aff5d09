/*
 * Tests how a course is chosen between two points at sea. Routes round an island's ring are tried
 * on their own first, then RouteSmart is driven through its kinds of course and its time limit.
 * The small seas are laid out so that the obstacle decides the outcome, and the kind text of the
 * plan shows which way was taken. A ring route leaves out the start, while a plan's route includes
 * it.
 */
#include "navigation/navigator.h"

#include "navigation/small_sea.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Two ringed islands in a row, the second across the seam.
SmallSea TwoIslands() {
    return SmallSea()
        .Fill({100, 90}, {120, 120})
        .Ring({{96, 86}, {124, 86}, {124, 124}, {96, 124}})
        .Fill({240, 90}, {260, 120})
        .Ring({{236, 86}, {264, 86}, {264, 124}, {236, 124}});
}

TEST(IslandRings, RoundEachIslandTheShorterWayThatIsAllowed) {
    const auto chart = TwoIslands().Build();
    const Vec2 start = SmallSea::At(50, 100);
    const Vec2 goal = SmallSea::At(290, 100);
    const float south = SmallSea::At(0, 90).y;

    const RingRoute shorter = chart->rings.TryRoute(chart->grid, start, goal).value();
    EXPECT_EQ(shorter.info, "ring(100 cells) + ring(100 cells)");
    // From (96,100) to (124,100) the ring takes 14 + 28 + 14 = 56 cells by the south and 24 + 28 +
    // 24 = 76 by the north, so the southern arc wins until the filter bars it.
    EXPECT_LT(shorter.route.front().y, south);
    EXPECT_TRUE(StaysAtSea(chart->grid, Nav::StartingAt(start, shorter.route)));

    const auto northOnly = [&](const Course& arc) { return arc[1].y > south; };
    EXPECT_GT(chart->rings.TryRoute(chart->grid, start, goal, northOnly).value().route.front().y,
              SmallSea::At(0, 120).y);
    EXPECT_FALSE(
        chart->rings.TryRoute(chart->grid, start, goal, [](const Course&) { return false; }));
}

TEST(IslandRings, ServePortsOnTheIslandAndIgnoreClearLines) {
    const auto chart = TwoIslands().Build();
    // Both shores lie off the island but inside its ring, whose sides are at columns 96 and 124.
    const Vec2 westShore = SmallSea::At(98, 100);
    const Vec2 eastShore = SmallSea::At(122, 100);

    const RingRoute round = chart->rings.TryRoute(chart->grid, westShore, eastShore).value();
    EXPECT_EQ(round.info, "ring(100 cells, port)");
    EXPECT_EQ(round.route.back(), eastShore);
    // Row 87 cuts through the ring but passes below the island, which starts at row 90, so there
    // is nothing to go round.
    EXPECT_FALSE(chart->rings.TryRoute(chart->grid, SmallSea::At(50, 87), SmallSea::At(150, 87)));
}

TEST(IslandRings, DamagedTableKeepsTheRingsBeforeTheFault) {
    const auto rings =
        IslandRings::Parse("no ring\n5;1:1,2:2\n7;1:1,9:1,5:9\n8;1:1,x:2,3:3\n9;1:1,9:1,5:9");
    // The first line and the outline of two points are passed over. The bad x in ring 8 stops the
    // reading, so ring 9 is lost although it is well formed.
    ASSERT_EQ(rings.All().size(), 1U);
    EXPECT_EQ(rings.All()[0].Cells(), 7);
}

TEST(Navigator, ChoosesTheKindOfCourseThatTheObstacleCallsFor) {
    const auto chart = SmallSea()
                           .Fill({200, 0}, {215, 170})
                           .Fill({60, 148}, {63, 152})
                           .Fill({60, 20}, {75, 80})
                           .Port("a", 190, 10)
                           .Port("b", 225, 10)
                           .BuildWithLanes();
    // Distance to the obstacle and its size pick the kind. The islet at column 60 is 50 columns
    // off in the second case and 10 in the third; the tall wall at column 200 is 3 columns off in
    // the fifth and 100 in the sixth.
    const struct {
        GridCell from, to;
        const char* kind;
    } cases[] = {
        {{10, 100}, {10, 150}, "1 direct line, 500 km"},
        {{10, 150}, {100, 150}, "2a straight 34"},
        {{50, 150}, {100, 150}, "2a grid search (line blocked after"},
        {{50, 50}, {85, 50}, "2c grid search"},
        {{197, 12}, {218, 12}, "2b corridors, huge detour"},
        {{100, 20}, {230, 20}, "1b straight to a corridor"},
    };
    for (const auto& [from, to, kind] : cases) {
        const Vec2 start = SmallSea::At(from.x, from.y);
        const Vec2 goal = SmallSea::At(to.x, to.y);
        const Navigator::Plan plan = Navigator::RouteSmart(*chart, start, goal);

        EXPECT_THAT(plan.kind, StartsWith(kind));
        ASSERT_TRUE(plan.route) << kind;
        EXPECT_EQ(plan.route->front(), start) << kind;
        EXPECT_EQ(plan.route->back(), goal) << kind;
        EXPECT_TRUE(StaysAtSea(chart->grid, *plan.route)) << kind;
    }
    EXPECT_EQ(Navigator::RouteSmart(*chart, SmallSea::At(-50, 0), SmallSea::At(5, 5)).kind,
              "start is not at sea");
    EXPECT_EQ(Navigator::RouteSmart(*chart, SmallSea::At(5, 5), {NotSet, NotSet}).kind,
              "goal is not at sea");
}

TEST(Navigator, RingGivesWayToAShorterCourse) {
    const auto chart = SmallSea()
                           .Fill({100, 98}, {104, 102})
                           .Ring({{60, 60}, {140, 60}, {140, 140}, {60, 140}})
                           .Fill({200, 100}, {200, 100})
                           .Ring({{197, 97}, {203, 97}, {203, 103}, {197, 103}})
                           .Fill({70, 70}, {130, 72})
                           .Fill({70, 128}, {130, 130})
                           .Build();

    // The ring costs 40 + 80 + 40 = 160 cells where the straight line has 80, all for an islet
    // five cells wide. The second ring takes 12 cells instead of 6 on a line of 140, so it stands.
    EXPECT_THAT(Navigator::RouteSmart(*chart, SmallSea::At(50, 100), SmallSea::At(150, 100)).kind,
                HasSubstr("[shorter than the ring: "));
    EXPECT_THAT(Navigator::RouteSmart(*chart, SmallSea::At(150, 100), SmallSea::At(290, 100)).kind,
                StartsWith("1r straight, round the island"));
}

// Every reading is a second later than the last, so no budget outlasts its first check.
class HastyClock final : public Clock {
public:
    double Seconds() const override { return ++readings; }
    std::int64_t UtcTicks() const override { return 0; }

private:
    mutable int readings = 0;
};

TEST(Navigator, OutOfTimeAHumanGetsAPartialCourseAndAComputerFleetWaits) {
    // Declared before the chart, which is given a pointer to it, so that the clock is destroyed
    // last.
    const HastyClock clock;
    const auto chart = SmallSea().Fill({150, 0}, {165, 170}).Build({.clock = &clock});
    const Vec2 start = SmallSea::At(100, 20);
    const Vec2 goal = SmallSea::At(200, 20);

    const Navigator::Plan partial = Navigator::RouteSmart(*chart, start, goal);
    EXPECT_TRUE(partial.partial);
    // The water is open for about 493 km before the wall, 50 columns off. The partial course stops
    // short of it, at 493 x 0.97 - 5, or about 473 km.
    EXPECT_NEAR(Nav::PolyKm(partial.route.value()), 493 * 0.97f - 5, 5);

    const Navigator::Plan whole = Navigator::Route(*chart, start, goal);
    EXPECT_EQ(whole.kind, "corridors not ready / did not fit, full search");
    EXPECT_EQ(whole.route.value().back(), goal);
}

}  // namespace
}  // namespace Korvane
