/*
 * Sails a Fleet over a small chart in frames of 0.05 s and checks where she goes, what she warns
 * of and what she sends. Offline, Update moves her by her sails, by the helm or along a route.
 * Once `remote.On` is set, the helm only sends orders and she follows the positions placed in the
 * RemoteLink. Fleet is given the grid and the link by its maker, so both must outlive her.
 */
#include "navigation/fleet.h"

#include "navigation/remote_link.h"
#include "navigation/small_sea.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Kind = HelmOrder::Kind;

class FleetTest : public testing::Test {
protected:
    FleetTest() {
        remote.send = [this](const HelmOrder& order) {
            // A centred helm is left out of the list, so that it holds only the orders a test
            // means to give.
            if (order.kind != Kind::Turn || order.value != 0) {
                sent.push_back(order.kind);
            }
        };
        Place(100, 94, 90);
    }

    void Place(int column, int row, float heading) {
        // The heading is set first, since ResetTrail is given only a position and the wake has to
        // lie astern.
        fleet.SetHeading(heading);
        fleet.ResetTrail(SmallSea::At(column, row));
    }

    void Run(float seconds, const HelmInput& input = {}) {
        constexpr float Frame = 0.05f;
        // The quotient is rounded because a float division such as 0.5 / 0.05 may land just under
        // a whole number and lose a frame.
        for (int frame = 0; frame < RoundToInt(seconds / Frame); ++frame) {
            fleet.Update(Frame, input);
            ASSERT_FALSE(chart->grid.IsBlocked(fleet.Position()));
        }
    }

    void Report(Vec2 position) {
        // Speed and Age keep their earlier values, and a test that wants another heading sets it
        // after this call.
        remote.On = remote.HasPos = true;
        remote.Pos = position;
        remote.Heading = 90;
    }

    float DistanceTo(Vec2 point) const { return PortReach::DistUnits(fleet.Position(), point); }

    // The chart, the link and the counter are declared before the fleet because her construction
    // uses them.
    ChartPtr chart = SmallSea().Build();
    RemoteLink remote;
    std::vector<Kind> sent;
    int warnings = 0;
    Fleet fleet{chart->grid, remote, [this](std::string_view) { ++warnings; }};
};

TEST_F(FleetTest, SailsGatherWayAndStaySetAsTheWindChanges) {
    fleet.SetThrottleFrac(0.5f);
    Run(1);
    EXPECT_NEAR(fleet.SpeedKm(), 4, 1e-3f);
    // This second lets her reach a steady speed, so the ten that follow measure cruising alone: 60
    // units, or 6 a second.
    Run(1);
    const Vec2 before = fleet.Position();
    Run(10);
    EXPECT_NEAR(DistanceTo(before), 60, 0.5f);

    // The throttle is kept as a fraction, so half of the new 4 is 2 and the mode shown does not
    // change.
    fleet.maxSpeedKm = 4;
    Run(2);
    EXPECT_FLOAT_EQ(fleet.SpeedKm(), 2);
    EXPECT_EQ(fleet.Mode(), 2);
}

TEST_F(FleetTest, CyclingTheSailsGoesUpAndComesDown) {
    std::vector<int> modes;
    for (int tap = 0; tap < 7; ++tap) {
        fleet.CycleMode();
        modes.push_back(fleet.Mode());
    }
    // Mode 2 leads to 3 on the way up and to 1 on the way down, so the fleet must remember the
    // direction and turn it at both ends.
    EXPECT_THAT(modes, testing::ElementsAre(1, 2, 3, 2, 1, 0, 1));
}

TEST_F(FleetTest, FollowsARouteAcrossTheSeamAndStops) {
    Place(245, 94, 90);
    const Vec2 end = SmallSea::At(255, 100);
    fleet.StartRoute({SmallSea::At(255, 94), end});
    EXPECT_EQ(fleet.ShownMode(), 3);
    Run(30);

    EXPECT_TRUE(fleet.RouteCompleted());
    EXPECT_EQ(fleet.SpeedKm(), 0);
    EXPECT_LE(DistanceTo(end), 10);
    // Distance does not wrap, so a wake left on the far side of the seam would measure nearly the
    // world's width.
    EXPECT_LE(Distance(fleet.PointOnTrail(300), fleet.Position()), 300) << "the trail came along";
}

TEST_F(FleetTest, RouteSurvivesShorteningSailButNotTheHelm) {
    const Course route{SmallSea::At(200, 94)};
    fleet.StartRoute(route);
    // Two steps down from full sail leave mode 1, and the route holds for as long as some sail is
    // set.
    fleet.StepMode(-2);
    Run(3);
    EXPECT_TRUE(fleet.Auto());
    EXPECT_FLOAT_EQ(fleet.SpeedKm(), 4);

    Run(0.5f, {.turn = -1});
    EXPECT_FALSE(fleet.Auto());
    // Half a second of port helm takes 35 degrees off 90, a rate of 70 a second.
    EXPECT_NEAR(fleet.Heading(), 55, 0.1f);
    EXPECT_FLOAT_EQ(fleet.SpeedKm(), 4) << "she sails on";

    fleet.StartRoute(route);
    // Starting the route again kept the sail at 1, so a single step reaches 0 and ends the route.
    fleet.StepMode(-1);
    EXPECT_FALSE(fleet.Auto());
    EXPECT_EQ(fleet.Mode(), 0);
}

TEST_F(FleetTest, LandAheadTurnsTheFleetAwayAndStopsIt) {
    Place(3, 94, 270);
    fleet.SetMode(3);
    Run(15);

    // One warning in 15 s: land that stays ahead must not repeat it in every frame.
    EXPECT_EQ(warnings, 1);
    EXPECT_NEAR(DeltaAngle(fleet.Heading(), 0.0f), 0, 3) << "starboard wins a tie";
    EXPECT_EQ(fleet.SpeedKm(), 0);
}

TEST(Fleet, ThreadsAChannelOneCellWideWithoutCuttingItsCorners) {
    // Later fills overwrite earlier ones: the block of land comes first, and three strips of deep
    // water then cut a channel with two right-angled bends through it.
    const auto chart = SmallSea()
                           .Fill({100, 0}, {110, 199})
                           .Fill({100, 50}, {103, 50}, CellClass::Deep)
                           .Fill({103, 50}, {103, 54}, CellClass::Deep)
                           .Fill({103, 54}, {110, 54}, CellClass::Deep)
                           .Build();
    RemoteLink remote;
    // The callback fails the test, so merely coming close enough to land to be warned counts as
    // cutting a corner.
    Fleet fleet(chart->grid, remote, [](std::string_view warning) { FAIL() << warning; });
    fleet.ResetTrail(SmallSea::At(95, 50));
    fleet.StartRoute(
        chart->finder.Passage(fleet.Position(), SmallSea::At(115, 54), NoBudget).value());
    for (int frame = 0; frame < 1200; ++frame) {
        fleet.Update(0.05f);
    }
    EXPECT_TRUE(fleet.RouteCompleted());
}

// The grid calls the cell at (110, 94) water, and the map draws a cape two units wide along its
// west side; it calls the cell at (100, 120) land, and the map draws a cove in its southern part.
TEST(Fleet, ByHandKeepsOffTheLandThatIsDrawnAndOnARouteOffTheGrids) {
    // Bits 0 and 1 of each of the ten rows are the two western squares.
    constexpr CoastDetail::Squares WestCape = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    constexpr std::uint16_t Row = 0x3ff;
    const auto chart = SmallSea()
                           .Fill({100, 120}, {100, 120})
                           .Coast({110, 94}, WestCape)
                           .Coast({100, 120}, {0, 0, 0, 0, 0, 0, Row, Row, Row, Row})
                           .Build();
    RemoteLink remote;
    std::vector<Vec2> warnedAt;
    // The callback names `fleet` inside her own initializer, which holds only because warnings
    // come later, from Update.
    Fleet fleet(chart->grid, remote,
                [&](std::string_view) { warnedAt.push_back(fleet.Position()); });
    bool overDrawnLand = false;
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            fleet.Update(0.05f);
            // Gathered frame by frame, since a crossing could be over before the run ends.
            overDrawnLand |= chart->grid.IsLandAt(fleet.Position());
        }
    };

    fleet.SetHeading(90);
    fleet.ResetTrail(SmallSea::At(100, 94));
    fleet.SetMode(3);
    run(300);
    ASSERT_EQ(warnedAt.size(), 1);
    // At gives the middle of a cell, so half a cell less is its western edge, where the drawn cape
    // begins.
    const float cape = SmallSea::At(110, 94).x - WorldMap::Cell / 2;
    EXPECT_GT(cape - warnedAt[0].x, 0);
    EXPECT_LT(cape - warnedAt[0].x, 3.5f) << "the look ahead and a frame's way";
    EXPECT_FALSE(overDrawnLand);

    fleet.ResetTrail(SmallSea::At(100, 94));
    fleet.StartRoute({SmallSea::At(120, 94)});
    run(600);
    EXPECT_TRUE(fleet.RouteCompleted());
    EXPECT_TRUE(overDrawnLand) << "the route was planned on the grid, which has no cape";

    // Into the cove by hand, to its drawn shore, and out of it on a route, which the grid's land
    // would hold there.
    overDrawnLand = false;
    fleet.SetHeading(0);
    fleet.ResetTrail(SmallSea::At(100, 110));
    fleet.SetMode(3);
    run(300);
    ASSERT_EQ(warnedAt.size(), 2);
    // Both points are in the same cell, which the grid calls land: by hand she went by the drawing
    // and entered it.
    EXPECT_EQ(WorldMap::CellAt(warnedAt[1]), WorldMap::CellAt(SmallSea::At(100, 120)));
    fleet.ResetTrail(warnedAt[1]);
    fleet.StartRoute({SmallSea::At(100, 100)});
    run(600);
    EXPECT_TRUE(fleet.RouteCompleted());
    EXPECT_EQ(warnedAt.size(), 2);
    EXPECT_FALSE(overDrawnLand);
}

TEST_F(FleetTest, OnlineTheHelmOnlyGivesOrders) {
    remote.On = true;
    fleet.SetMode(2);
    fleet.SetThrottleFrac(1);
    fleet.StepMode(-1);  // already stopped, so there is nothing to send
    fleet.StartRoute({SmallSea::At(200, 94)});
    Run(0.05f, {.turn = 1});

    // The route sends nothing and is not begun, and the heading stays at 90 because only a report
    // may turn her online.
    EXPECT_THAT(sent, testing::ElementsAre(Kind::Mode, Kind::Throttle, Kind::Turn));
    EXPECT_FALSE(fleet.Auto());
    EXPECT_EQ(fleet.Heading(), 90);
}

// A first report far from the fleet finds her where a scene put her down, not where she sailed: she
// is placed there, turned as reported, with her wake astern rather than back along the jump.
TEST_F(FleetTest, OnlineAFarFirstReportPlacesAndTurnsTheFleetAtOnce) {
    Report(SmallSea::At(130, 94));
    remote.Heading = 200;
    Run(0.05f);
    EXPECT_LT(DistanceTo(remote.Pos), 1e-3f);
    EXPECT_EQ(fleet.Heading(), 200);
    const Vec2 astern = fleet.Trail().PointBehind(fleet.Position(), 10) - fleet.Position();
    // A point 10 units directly astern would give -10, so -9 leaves a little room for the wake's
    // shape.
    EXPECT_LT(Dot(astern, Fleet::ScreenDir(200, 0)), -9);
}

// Near at hand, as when the game signs in again where the fleet lay, the first report is followed
// as any other: the fleet glides and swings to it, and keeps her wake.
TEST_F(FleetTest, OnlineANearFirstReportIsGlidedTo) {
    // The distance is longer than any wake here, so this is the wake's far end, which must still
    // be the same after the glide.
    const Vec2 wakeEnd = fleet.Trail().PointBehind(fleet.Position(), 1e6f);
    Report(SmallSea::At(110, 94));
    remote.Heading = 120;
    Run(0.05f);
    // The gap closes by a factor of e^-8 a second: one frame leaves about 67 of the 100 units.
    EXPECT_NEAR(DistanceTo(remote.Pos), 100 * std::exp(-8 * 0.05f), 0.5f);
    EXPECT_GT(fleet.Heading(), 90);
    EXPECT_LT(fleet.Heading(), 110);
    EXPECT_LT(PortReach::DistUnits(fleet.Trail().PointBehind(fleet.Position(), 1e6f), wakeEnd),
              1e-3f);
}

TEST_F(FleetTest, OnlineItGlidesToTheReportCarriedForwardOrJumpsToAFarOne) {
    // A report at her own position uses up the special treatment of the first one, so the next is
    // followed in the ordinary way.
    Report(fleet.Position());
    Run(0.05f);
    const Vec2 reported = SmallSea::At(105, 94);
    Report(reported);
    remote.Speed = 10;
    remote.Age = 5;
    Run(0.05f);
    EXPECT_GT(DistanceTo(reported), 25);
    Run(3);
    // The report is carried forward by 6 units and no more, although 5 s at this speed would take
    // it much farther. An old report must not send her far ahead.
    EXPECT_NEAR(fleet.Position().x, reported.x + 6, 0.1f);

    Report(SmallSea::At(130, 94));
    Run(0.05f);
    // 250 units is too far to glide, so she jumps; the 7 allows for the same 6 units of carrying
    // forward.
    EXPECT_LT(DistanceTo(remote.Pos), 7);
}

TEST_F(FleetTest, AfterThePilotItCatchesUpWithoutJumping) {
    Report(SmallSea::At(130, 94));
    Run(1, {.piloted = true});
    // While the pilot has her, reports do not move her, and all 30 cells of the gap remain.
    EXPECT_FLOAT_EQ(DistanceTo(remote.Pos), 300);
    Run(0.5f);
    // The ordinary glide would leave about 5.5 of the 300 units by now, and a jump none, so a gap
    // above 150 proves the gentler approach.
    EXPECT_GT(DistanceTo(remote.Pos), 150);
    Run(2.5f);
    EXPECT_LT(DistanceTo(remote.Pos), 1);
}

}  // namespace
}  // namespace Korvane
