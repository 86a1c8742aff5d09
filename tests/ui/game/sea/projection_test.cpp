/*
 * Checks the map's projections, globe and flat, on points whose place can be worked out by hand,
 * with the seam at 180 degrees and the edges of the view as the hard cases.
 */
#include "ui/game/sea/projection.h"

#include <gtest/gtest.h>

namespace Korvane::GameUI {
namespace {

const Vec2 Middle{400, 300};
constexpr LatLon OffFiji{-18, 178};

TEST(Projection, APointComesBackFromTheScreenAcrossTheSeam) {
    for (const MapProj& map :
         {MakeGlobe(Middle, 500, OffFiji, 500), MakeMerc(Middle, 500, OffFiji)}) {
        // Longitude -172 is 188, ten degrees east of 178, so the point must lie right of the
        // middle, not far to the left.
        const Projected shown = MapProjectZ(map, {-10, -172});
        ASSERT_TRUE(shown.visible);
        EXPECT_GT(shown.at.x, Middle.x);
        EXPECT_LT(shown.at.y, Middle.y);
        const LatLon back = MapUnproject(map, shown.at).value();
        EXPECT_NEAR(back.lat, -10, 0.01);
        EXPECT_NEAR(back.lon, -172, 0.01);
    }
}

TEST(Projection, HidesTheFarSideWhatTheMaskCutsAndThePoles) {
    const MapProj globe = MakeGlobe(Middle, 500, {0, 0}, 100);
    // At radius 500 the mask of 100 cuts between 10 degrees (500 * sin 10 = 87) and 13 (112). At
    // 175 the point would fall at 44, inside the mask, and is hidden because it lies behind.
    EXPECT_TRUE(MapProjectZ(globe, {0, 10}).visible);
    EXPECT_FALSE(MapProjectZ(globe, {0, 13}).visible);
    EXPECT_FALSE(MapProjectZ(globe, {0, 175}).visible);
    EXPECT_FALSE(MapUnproject(globe, Middle + Vec2(101, 0)));

    const MapProj mercator = MakeMerc(Middle, 100, {0, 0});
    const Projected arctic = MapProjectZ(mercator, {76, 0});
    EXPECT_FALSE(arctic.visible);
    EXPECT_FALSE(MapUnproject(mercator, arctic.at));
}

TEST(Projection, NorthLeansTowardsThePoleOnTheGlobe) {
    const MapProj globe = MakeGlobe(Middle, 500, {40, 0}, 500);
    EXPECT_NEAR(ScreenBearing(globe, {40, 0}, 90), 90, 0.2);
    EXPECT_LT(ScreenBearing(globe, {40, 40}, 0), -20);
}

float LengthOf(const std::vector<Segment>& pieces) {
    float length = 0;
    for (const auto& [from, to] : pieces)
        length += Distance(from, to);
    return length;
}

TEST(Projection, ARouteOverTheSeamGoesTheShortWay) {
    const Vec2 start = WorldOfLatLon({0, 170});
    const std::vector route{WorldOfLatLon({0, -170})};
    const float twentyDegrees = 20 * DegToRad * 500;
    EXPECT_NEAR(LengthOf(ProjectRoute(MakeMerc(Middle, 500, {0, 180}), start, route)),
                twentyDegrees, 1);
    EXPECT_NEAR(LengthOf(ProjectRoute(MakeGlobe(Middle, 500, {0, 180}, 500), start, route)),
                twentyDegrees, 2);
    // Seen from the other side it leaves by one edge and comes in by the other.
    EXPECT_LT(LengthOf(ProjectRoute(MakeMerc(Middle, 500, {0, 1}), start, route)), twentyDegrees);
}

TEST(Projection, ClipsALineToACircle) {
    // A chord 3 from the centre of a circle of radius 5 reaches sqrt(25 - 9) = 4 to either side.
    const Segment through = ClipToCircle({{-10, 3}, {10, 3}}, {0, 0}, 5).value();
    EXPECT_NEAR(through.from.x, -4, 1e-3);
    EXPECT_NEAR(through.to.x, 4, 1e-3);
    EXPECT_FALSE(ClipToCircle({{-10, 6}, {10, 6}}, {0, 0}, 5));
    EXPECT_FALSE(ClipToCircle({{6, 0}, {10, 0}}, {0, 0}, 5));
    // A line of no length has no direction to divide by, and outside the circle it must give
    // nothing.
    EXPECT_FALSE(ClipToCircle({{6, 0}, {6, 0}}, {0, 0}, 5));
}

}  // namespace
}  // namespace Korvane::GameUI
