#include "battle/live/battle_compass.h"

#include <gtest/gtest.h>

namespace Korvane::Battle::Director {
namespace {

TEST(BattleCompass, SitsInTheLowerLeftAtAboutOneSize) {
    struct Case {
        float W, H, safeLeft;
        float u, d, x, y;
    };
    const Case cases[] = {
        // Portrait lifts it over the bottom bar; both keep it above the Retreat button.
        {1080, 1920, 0, 1.5f, 113.4f, 12 + 1.32f * 113.4f, 1920 - 6 - 297 - 30 - 66 - 62.37f},
        {1280, 720, 0, 1, 75.6f, 8 + 1.32f * 75.6f, 720 - 6 - 80 - 44 - 0.55f * 75.6f},
        // A small screen keeps the least radius; a notch moves it right.
        {400, 300, 30, 1, 44, 8 + 1.32f * 44 + 30, 300 - 6 - 80 - 44 - 0.55f * 44},
        // A huge one is held at three times the letters and 140 px.
        {4000, 3000, -5, 3, 140, 24 + 1.32f * 140, 3000 - 6 - 240 - 132 - 0.55f * 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        const auto place = BattleCompass3D::PlaceOn(c.W, c.H, c.safeLeft);
        EXPECT_NEAR(place.u, c.u, 1e-4);
        EXPECT_NEAR(place.d, c.d, 1e-3);
        EXPECT_NEAR(place.anchor.x, c.x, 1e-3);
        EXPECT_NEAR(place.anchor.y, c.y, 1e-3);
    }
}

TEST(BattleCompass, BearingsGoClockwiseFromNorthOnTheWater) {
    const Vec3 centre{100, 200, 10};
    struct Case {
        float bearing;
        float x, y;
    };
    // A wind from 90 blows towards 270: the arrow points west.
    for (const Case c : {Case{0, 100, 250}, Case{90, 150, 200}, Case{90 + 180, 50, 200},
                         Case{-45, 100 - 35.3553f, 200 + 35.3553f}}) {
        SCOPED_TRACE(c.bearing);
        const Vec3 p = BattleCompass3D::Pt(centre, c.bearing, 50);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
        EXPECT_EQ(p.z, 10) << "on the sea";
    }
}

}  // namespace
}  // namespace Korvane::Battle::Director
