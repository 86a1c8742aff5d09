/*
 * Runs a map scene frame by frame and checks what the fleet's camera shows and how the ship
 * markers follow the simulation. The camera tests project points around the fleet, read pixels,
 * and compare the view from above with the one from the deck. The marker tests move, dock or
 * remove fleets and look at the markers after the next frame, since that is when they catch up.
 * Camera mode and battle flag are static, so a test that sets the battle flag clears it again.
 */
#include "map/camera/fleet_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/fleet/escort.h"
#include "map/fleet/ship_marker.h"
#include "map/map_plane.h"
#include "stage/battle_screen.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

class MapView : public testing::Test {
protected:
    // The offset is in world units from the fleet, at sea level. A point that cannot be projected
    // makes value() throw and so fails the test.
    Vec2 OnScreen(Vec2 offset) {
        return FleetCamera::ToGui({scene.seat.fleet.Position() + offset, SeaLevelZ}).value();
    }

    // Water is clearly bluer than red and not far behind in green: (60, 110, 130) passes, (120,
    // 140, 80) does not.
    bool IsWater(Vec2 pixel) {
        const Color32 color = scene.Pixel(RoundToInt(pixel.x), RoundToInt(pixel.y));
        return color.b > color.r + 15 && color.b + 25 > color.g;
    }

    MapScene scene{480, 270};
};

TEST_F(MapView, ShowsPortugalToTheEastFromAboveAndToStarboardFromTheDeck) {
    scene.SetHour(12);
    scene.PutToSea(39.0f, -9.6f, 0);
    scene.ShowMap(100);
    scene.Frame(2);
    // Screen y grows downwards, so the point to the north has the smaller one.
    EXPECT_LT(OnScreen({0, 40}).y, OnScreen({0, 0}).y);
    EXPECT_GT(OnScreen({40, 0}).x, OnScreen({0, 0}).x);
    EXPECT_TRUE(IsWater(OnScreen({-50, 20})));
    EXPECT_FALSE(IsWater(OnScreen({50, 20})));

    scene.ShowDeck(0, 60, 85);
    scene.Frame(2);
    EXPECT_GT(OnScreen({45, 20}).x, 240);
    EXPECT_TRUE(IsWater(OnScreen({-45, 20})));
    EXPECT_FALSE(IsWater(OnScreen({45, 20})));
}

// A battle takes the screen while the world runs on behind it, or hides the world in the frame it
// is taken up, as when the game starts again in the middle of one.
TEST_F(MapView, FarThingsSinkBelowTheHorizonExceptInBattle) {
    for (const bool worldHidden : {false, true}) {
        SCOPED_TRACE(worldHidden ? "world hidden" : "world running");
        scene.ShowDeck();
        scene.Frame();
        Camera& deck = *Camera::Main();
        const Vec3 eye = deck.Object().Position();
        // The sea falls away by the distance squared over 2 * 900, so 60 units out it is 3600 /
        // 1800 = 2 lower. Solved for the eye's height, the same formula gives the distance of the
        // horizon. Z grows downwards, hence sea level minus the eye.
        const float horizon = std::sqrt(2 * 900 * (SeaLevelZ - eye.z));
        const Vec2 beyond = Vec2(eye) + Vec2(0, horizon + 10);
        EXPECT_NEAR(FleetCamera::Bent({eye.x + 60, eye.y, 0}).z, 2, 0.01);
        EXPECT_TRUE(FleetCamera::BelowHorizon(beyond, 0));
        // Ten units past the horizon the water is hidden, but something 3 high still rises above
        // it.
        EXPECT_FALSE(FleetCamera::BelowHorizon(beyond, 3));

        BattleLive::Active = true;
        if (worldHidden) deck.Object().SetActive(false);
        scene.Frame();
        EXPECT_FALSE(FleetCamera::CurveLive());
        EXPECT_FALSE(FleetCamera::BelowHorizon(beyond, 0));
        EXPECT_FALSE(deck.cullingProjection);
        EXPECT_EQ(deck.nearPlane, 0.5f);
        BattleLive::Active = false;
        deck.Object().SetActive(true);
        scene.Frame();
        EXPECT_TRUE(FleetCamera::CurveLive());
    }
}

TEST_F(MapView, SwitchesOnceInTheMiddleOfTheFade) {
    FleetCamera::ToggleCine();
    scene.Frame(20);
    EXPECT_TRUE(FleetCamera::Cine);
    FleetCamera::ToggleCine();
    // Enough frames for the whole fade: a second switch later in it would turn the mode back.
    scene.Frame(60);
    EXPECT_FALSE(FleetCamera::Cine);
    EXPECT_TRUE(Camera::Main()->orthographic);
    EXPECT_FALSE(FleetCamera::CurveLive());
}

TEST_F(MapView, DraggingOrbitsWithinLimitsAndTheKeysSetSail) {
    scene.Drag({300, 250}, {220, 10});
    EXPECT_NEAR(FleetCamera::LastOrbit().yaw, 20, 0.5);
    EXPECT_NEAR(FleetCamera::LastOrbit().pitch, 54, 0.5);
    // The same 240 pixels upwards once more, which would pass the limit, so the pitch stops at
    // exactly 78.
    scene.Drag({300, 250}, {300, 10});
    EXPECT_EQ(FleetCamera::LastOrbit().pitch, 78);
    FleetCamera::CineZoom(100);
    EXPECT_EQ(FleetCamera::LastOrbit().dist, FleetCamera::DeckDistMax());

    scene.Press(Key::W);
    EXPECT_EQ(scene.seat.fleet.Mode(), 1);
}

TEST_F(MapView, TheFleetCrossesTheSeamInFormation) {
    scene.PutToSea({39998, 9000}, 90);
    const CaptainPtr ahead = scene.AddFleet({30, 0});
    scene.seat.fleet.SetShips(3);
    scene.seat.fleet.SetMode(Fleet::FullSail);
    for (int frame = 0; frame < 90; ++frame) {
        scene.Frame();
        int shown = 0;
        for (const ShipMarker* marker : ShipMarker::All()) {
            if (!marker->Shown()) continue;
            ++shown;
            // Checked in every frame, because a marker left on the far side of the seam for just
            // one would be a whole world away.
            ASSERT_LT(Distance(Vec2(marker->Object().Position()), scene.seat.fleet.Position()), 35);
        }
        // The flagship, its two escorts and the other fleet.
        ASSERT_EQ(shown, 4);
    }
    // It set out near 40000, so a small x means that it has crossed.
    EXPECT_LT(scene.seat.fleet.Position().x, 10);
}

TEST_F(MapView, EscortsJumpWithAFleetPutDownElsewhereAndKeepTheirBearing) {
    scene.PutToSea({20000, 9000}, 90);
    scene.seat.fleet.SetShips(2);
    scene.Frame(3);
    const auto escort = std::ranges::find_if(ShipMarker::All(), [](const ShipMarker* marker) {
        return marker->kind == ShipMarker::Kind::Escort && marker->Shown();
    });
    ASSERT_NE(escort, ShipMarker::All().end());
    const Quat bearing = (*escort)->Object().Rotation();

    scene.seat.fleet.SetHeading(0);
    scene.seat.fleet.ResetTrail({19000, 9000});
    scene.Frame();
    // The first escort belongs one spacing back along the trail, scaled as the ships are.
    const Vec2 onTrail = scene.seat.fleet.PointOnTrail(Escort::Spacing * ShipScale::Rel());
    EXPECT_LT(Distance(Vec2((*escort)->Object().Position()), onTrail), 0.01f);
    // A rotation and its negated quaternion are the same, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(bearing, (*escort)->Object().Rotation())), 0.9999f);
}

TEST_F(MapView, MarkersComeAndGoWithTheirCaptains) {
    const CaptainPtr trader = scene.AddFleet({20, 20});
    scene.Frame();
    // The handle turns false once the marker is destroyed, which tells a removed marker from a
    // merely hidden one.
    const Handle<ShipMarker> marker = ShipMarker::Of(*trader);
    ASSERT_TRUE(marker && marker->Shown());
    trader->state = CaptainState::Docked;
    scene.Frame();
    EXPECT_FALSE(marker->Shown());
    std::erase(scene.world.sim.Captains, trader);
    scene.Frame();
    EXPECT_FALSE(marker);
}

}  // namespace
}  // namespace Korvane
