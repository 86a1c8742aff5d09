// Route finding and sailing on the baked chart of the Earth.
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/ship.h"
#include "navigation/lane_routing.h"
#include "navigation/ports.h"
#include "navigation/sea.h"
#include "navigation/seat.h"
#include "navigation/small_sea.h"
#include "navigation/voyage_planner.h"
#include "support/baked_chart.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

// The lane route leaves out its start, so the dock is put in front to make a whole course. When no
// route exists, value() throws and the test fails.
Course LaneCourse(const PortData& from, const PortData& to) {
    return Nav::StartingAt(from.Dock(),
                           Lanes::Route(*BakedChart(), from.Dock(), to.Dock()).value().route);
}

Course LaneCourse(std::string_view from, std::string_view to) {
    return LaneCourse(BakedPort(from), BakedPort(to));
}

// The y axis grows to the north, so the least y is the southernmost point. The course must not be
// empty.
float SouthernmostLat(const Course& course) {
    return GeoMath::LatOfY(
        std::ranges::min(course, {}, [](const Vec2& point) { return point.y; }).y);
}

TEST(RealWorld, LanesJoinEveryPairOfPortsWithoutTouchingLand) {
    const Chart& chart = *BakedChart();
    ASSERT_EQ(chart.lanes.NodeCount(), 101);
    // Takes all ordered pairs, a port with itself included, spread over threads by the port of
    // departure. The chart is const here, so the threads share it for reading.
    ParallelFor(chart.ports.Count(), [&](int index) {
        const PortData& from = chart.ports.At(index);
        for (const PortData& to : chart.ports.All()) {
            const Course course = LaneCourse(from, to);
            EXPECT_TRUE(StaysAtSea(chart.grid, course)) << from.id << " to " << to.id;
            // The end is compared by cell, since a course may finish at another point in the
            // dock's cell.
            EXPECT_EQ(WorldMap::CellAt(course.back()), WorldMap::CellAt(to.Dock()));
        }
    });
}

TEST(RealWorld, LanesGoTheWayThatShipsOfTheAgeHadTo) {
    // Beyond 34.5° S means that the lane really rounds the southern tip of Africa, and does not
    // slip through land around the Red Sea.
    EXPECT_LT(SouthernmostLat(LaneCourse("lisboa", "calicut")), -34.5f);
    // The two ports are near each other across the isthmus of Panama. With no canal, the lane has
    // to go round by the south of the continent, past 52° S.
    EXPECT_LT(SouthernmostLat(LaneCourse("panama", "nombre_dios")), -52);
    // Through the Aegean and the Dardanelles, from the lagoon to the Golden Horn: 3,085 km.
    EXPECT_LT(Nav::PolyKm(LaneCourse("venezia", "constantinopla")), 3200);

    const Course pacific = LaneCourse("manila", "acapulco");
    const auto overTheSeam = [](const Vec2& a, const Vec2& b) {
        // Sailing east over the seam, x drops from near WorldW to near 0, so two neighbouring
        // points differ by more than half the world. An ordinary leg is much shorter than that.
        return a.x - b.x > WorldMap::WorldW / 2;
    };
    EXPECT_NE(std::ranges::adjacent_find(pacific, overTheSeam), pacific.end());
}

// Up the Guadalquivir from the sea, a fleet bound for Palermo must first sail down it again.
TEST(RealWorld, ALaneRouteFromOffTheCoastKeepsItsFirstLegAtSea) {
    const Chart& chart = *BakedChart();
    // The offset point may fall on land, so it is snapped to a place the finder accepts; with none
    // in reach, value() fails the test.
    const Vec2 start = chart.finder.SnapWorld(BakedPort("sevilla").Dock() + Vec2(150, 0)).value();
    const auto lanes = Lanes::Route(chart, start, BakedPort("palermo").Dock()).value();
    EXPECT_TRUE(StaysAtSea(chart.grid, Nav::StartingAt(start, lanes.route)));
}

// A cell of the grid is land once a quarter of it is; the land that is drawn is the mask's own.
TEST(RealWorld, AShipByHandMeetsTheLandThatIsDrawnNotTheGrids) {
    const WorldMap& grid = BakedChart()->grid;
    // The drawnLand column needs the fine coast mask, so without it the test stops here.
    ASSERT_TRUE(grid.HasCoast());
    // The two rules are told apart at the threshold. If 25 squares are a quarter, a cell has 100:
    // with 24 the grid calls it sea, with 25 land, while IsLandAt goes by the square under the
    // point. That gives sand in a sea cell and water in a land cell.
    const struct {
        std::string_view place;
        Vec2 point;
        bool gridLand;
        bool drawnLand;
    } cases[] = {
        {"the open sea off Lisbon", AtLatLon(38.3f, -9.7f), false, false},
        {"Lisbon's dock", BakedPort("lisboa").Dock(), false, false},
        {"Lisbon", BakedPort("lisboa").Town(), true, true},
        {"sand in a cell with 24 squares of land", {19008.5f, 13886.5f}, false, true},
        {"water in a cell with 25", {19092.5f, 14297.5f}, true, false},
        {"sand in that cell", {19090.5f, 14290.5f}, true, true},
        {"the pack ice at 84° N", AtLatLon(84, 0), true, true},
    };
    for (const auto& [place, point, gridLand, drawnLand] : cases) {
        EXPECT_EQ(grid.IsBlocked(point), gridLand) << place;
        EXPECT_EQ(grid.IsLandAt(point), drawnLand) << place;
    }
}

TEST(RealWorld, FustaIsWarnedOffAWinterAtlanticCrossing) {
    const auto plan = [](std::string_view shipClass, bool oared) {
        // Both ships get the same voyage and terms; what differs is the rating of the class and
        // whether it has oars. The outcome therefore depends on the ship.
        const VoyageTerms terms{1, {Sea::Rating(shipClass), 1, oared, false}, 100};
        const SeaRoutes::VoyageRequest request{BakedPort("dublin").Dock(),
                                               BakedPort("stjohns").index, terms};
        return SeaRoutes::PlanAny(*BakedChart(), request).plan.value();
    };
    const PlanOut fusta = plan("fusta", true);
    // The fusta may be refused outright or warned of the risk. For the carrack it is enough not to
    // be refused, so a warning would still pass.
    EXPECT_TRUE(fusta.refuse || fusta.risky) << fusta.message;
    EXPECT_FALSE(plan("carrack", false).refuse);
}

// Each port in turn is left for the next in the list, which takes in every harbour and most
// straits.
TEST(RealWorld, AutopilotBringsAFleetIntoEveryPort) {
    const ChartPtr& chart = BakedChart();
    // Const, so the seats that sail in parallel share a real time that stands still. Their
    // progress comes from the frame length given to Navigate.
    const ManualClock realTime;
    GameClock clock;
    clock.real = &realTime;
    ParallelFor(chart->ports.Count(), [&](int index) {
        const PortData& from = chart->ports.At(index);
        // The remainder sends the last port on to the first, so each port is a destination once.
        const PortData& to = chart->ports.At((index + 1) % chart->ports.Count());
        Seat seat(chart, clock, std::make_shared<Captain>());
        seat.captain->ships.push_back(std::make_shared<Ship>(Ship{.cls = "galeao_pt"}));
        seat.autopilot.pool = &TaskPool::Inline();
        std::string told;
        seat.notices.toast = [&](std::string_view text) { told = text; };
        Ports::Enter(seat, from);
        Navigate(seat, 0);
        // Opened by hand, so that a refusal of entry cannot be mistaken for a failure to navigate.
        seat.View(to).open = true;

        Ports::Sail(seat, to);
        // A bound for a fleet that gets stuck: 200,000 frames of 0.05 are 10,000 seconds of
        // sailing.
        constexpr int MostFrames = 200'000;
        // Sail clears Current when it casts off, so the loop runs until the fleet is in port
        // again.
        for (int frame = 0; frame < MostFrames && seat.Current == nullptr; ++frame) {
            Navigate(seat, 0.05f);
        }
        // The last toast is added to the message, since it often tells why a fleet did not arrive.
        EXPECT_EQ(seat.Current, &to) << from.id << " to " << to.id << ": " << told;
    });
}

}  // namespace
}  // namespace Korvane
