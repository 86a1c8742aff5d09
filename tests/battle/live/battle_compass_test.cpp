#include "battle/live/battle_compass.h"

#include "battle/film/battle_film.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/offscreen_engine.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Korvane::Battle::Director {
namespace {

TEST(BattleCompass, SitsInTheLowerLeftAtAboutOneSize) {
    struct Case {
        float W, H, safeLeft;
        float u, d, x, y;
        bool overOrders = true;
    };
    const Case cases[] = {
        // Portrait lifts it over the bottom bar; both keep it above the Retreat button.
        {1080, 1920, 0, 1.5f, 113.4f, 12 + 1.32f * 113.4f, 1920 - 6 - 297 - 30 - 66 - 62.37f},
        {1280, 720, 0, 1, 75.6f, 8 + 1.32f * 75.6f, 720 - 6 - 80 - 44 - 0.55f * 75.6f},
        // The drill's bar stands in the order panel's place, with no "Retreat" to keep above.
        {720, 1280, 0, 1, 75.6f, 8 + 1.32f * 75.6f, 1280 - 6 - 198 - 20 - 0.55f * 75.6f, false},
        // A small screen keeps the least radius; a notch moves it right.
        {400, 300, 30, 1, 44, 8 + 1.32f * 44 + 30, 300 - 6 - 80 - 44 - 0.55f * 44},
        // A huge one is held at three times the letters and 140 px.
        {4000, 3000, -5, 3, 140, 24 + 1.32f * 140, 3000 - 6 - 240 - 132 - 0.55f * 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        const auto place = BattleCompass3D::PlaceOn(c.W, c.H, c.safeLeft, 0, c.overOrders);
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

// Seen from low over the water, the near side of the compass comes out at the viewer: its letters
// stand well out from the ring, off the screen's edge and down among the buttons under it.
TEST(BattleCompass, ItsLettersKeepOnTheScreenAndAboveTheControls) {
    constexpr float W = 1280;
    constexpr float H = 720;
    OffscreenEngine engine{static_cast<int>(W), static_cast<int>(H)};
    Camera& cam = SceneObject::Create("camera").Add<Camera>();
    cam.fieldOfView = 50;
    constexpr float Sea = BattleFilm::SeaZ;
    const float floor = 530;  // the top of "Stop Pursuit"

    const auto letters = [&](const BattleCompass3D::Laid& laid) {
        std::vector<Vec2> shown;
        for (const float bearing : {0, 90, 180, 270}) {
            const Vec3 p = cam.WorldToScreen(BattleCompass3D::Pt(laid.hit, bearing, 1.2f * laid.R));
            if (p.z > 0.05f) shown.push_back({p.x, H - p.y});
        }
        return shown;
    };
    for (const float looking : {60, 200, 300}) {
        SCOPED_TRACE(looking);
        const Vec3 eye{0, 0, Sea - 6};
        const Vec3 ahead{std::sin(looking * DegToRad), std::cos(looking * DegToRad), 0};
        cam.Object().SetPosition(eye);
        cam.Object().LookAt(eye + ahead * 100.0f + Vec3(0, 0, 4), {0, 0, -1});

        BattleCompass3D::Place free = BattleCompass3D::PlaceOn(W, H, 0, floor);
        const auto loose = BattleCompass3D::Lay(cam, H, free, -1e6f, 1e6f);
        ASSERT_TRUE(loose);
        const bool strayed = std::ranges::any_of(
            letters(*loose), [&](Vec2 p) { return p.x - 8 < 0 || p.y + 11 > floor; });
        EXPECT_TRUE(strayed) << "left alone, a letter leaves the room it has";

        BattleCompass3D::Place place = BattleCompass3D::PlaceOn(W, H, 0, floor);
        const auto laid = BattleCompass3D::Lay(cam, H, place, 0, floor);
        ASSERT_TRUE(laid);
        for (const Vec2& p : letters(*laid)) {
            EXPECT_GE(p.x - 8, 0) << "on the screen";
            EXPECT_LE(p.y + 11, floor) << "above the controls";
        }
        EXPECT_LT(Distance(place.anchor, free.anchor), 0.5f * H) << "still in the lower left";
    }
}

}  // namespace
}  // namespace Korvane::Battle::Director
