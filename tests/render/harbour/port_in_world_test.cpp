#include "render/harbour/port_in_world.h"
#include "render/harbour/port_poses.h"

#include "engine/render/camera.h"
#include "map/camera/earth_curve.h"
#include "map/harbour/shore.h"
#include "map/map_plane.h"
#include "model/port_data.h"
#include "navigation/ports.h"
#include "render/towns/towns.h"
#include "simulation/core/world_sim.h"
#include "stage/port_harbor.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvane::PortInWorld {
namespace {

TEST(PortInWorld, ANarrowScreenStandsTheCameraFurtherBack) {
    const struct {
        float aspect, factor;
    } cases[] = {{16.0f / 9, 1}, {1, 1}, {0.8f, 1.5625f}, {0.5f, 2.1f}, {0.3f, 2.1f}};
    for (const auto& [aspect, factor] : cases)
        EXPECT_FLOAT_EQ(AspectFactor(aspect), factor) << aspect;
}

TEST(PortInWorld, BeforeTheCameraIsPosedABuildingOpensAtOnce) {
    EXPECT_FALSE(Flying());
    GoBuilding(PortElem::Tavern, true);
    EXPECT_EQ(PendingOpen, PortElem::Tavern);
    EXPECT_EQ(Mode(), View::Building);
    EXPECT_EQ(Focus(), PortElem::Tavern);
    EXPECT_FALSE(Flying());
    // Without asking to open, nothing is pending.
    GoBuilding(PortElem::Market, false);
    EXPECT_EQ(PendingOpen, PortElem::None);
    GoCity();
    EXPECT_EQ(Focus(), PortElem::None);
}

// With no town built on the map, its site is framed as a built town would be: from its pier's side,
// high over the town's point, at fifteen of its units.
TEST(PortInWorld, ATownNotYetBuiltIsFramedByItsSite) {
    HarborPilot::On = false;  // the pier is the dock
    const PortData port{.x = 100, .y = 200, .dockX = 100, .dockY = 150};
    const float unit = Max(Towns::MapU(), 0.3f);
    const Vec3d pivot(100, 200, SeaLevelZ - 0.6f * unit);
    const Vec3 back(CityPose(port, 16.0f / 9).eye - pivot);
    EXPECT_NEAR(Length(back), 15 * unit, 1e-3f);
    EXPECT_NEAR(std::asin(-back.z / Length(back)) * RadToDeg, 31, 1e-2f);  // z runs down
    EXPECT_LT(back.y, 0);                                                  // out over the water
    // On a narrow screen the camera stands farther back.
    EXPECT_NEAR(Length(Vec3(CityPose(port, 0.5f).eye - pivot)), 2.1f * 15 * unit, 1e-3f);
    HarborPilot::On = true;
}

// Leaving port gives the deck its own view back, once: the field of view of 55 degrees, whatever a
// view left in it, and the near plane of the sea, out to a metre under the horizon's curve.
TEST(PortInWorld, LeavingPortGivesTheDeckItsViewBack) {
    MapScene scene;
    Install();
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            Tick();
            scene.Frame();
        }
    };
    Ports::Enter(scene.seat, *Port(scene.world.sim, "lisboa"));
    frames(3);
    ASSERT_TRUE(Active);
    Camera& camera = *Camera::Main();
    EXPECT_FLOAT_EQ(camera.nearPlane, 0.1f);
    camera.fieldOfView = 64;  // as a view that rode the camera in port may leave it

    Ports::Leave(scene.seat);
    frames(1);
    ASSERT_FALSE(Active);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 55);
    EXPECT_FLOAT_EQ(camera.nearPlane, FleetCamera::CurveLive() ? 1 : 0.5f);
    // Once: what the deck does with them afterwards is its own.
    camera.fieldOfView = 40;
    frames(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40);
}

// Docking elsewhere while the camera flies to the ship drops that flight and any window still
// waiting to open; the next frame flies afresh to the ship in the new port.
TEST(PortInWorld, APortChangeCancelsTheFlightUnderWay) {
    MapScene scene;
    Install();
    const auto frame = [&] {
        Tick();
        scene.Frame();
    };
    Ports::Enter(scene.seat, *Port(scene.world.sim, "lisboa"));
    frame();
    ASSERT_TRUE(Flying());
    ASSERT_EQ(Mode(), View::Ship);
    PendingOpen = PortElem::Tavern;  // asked for in Lisbon, not yet opened by the screen

    Ports::Enter(scene.seat, *Port(scene.world.sim, "sevilla"));
    Tick();
    EXPECT_FALSE(Flying());
    EXPECT_EQ(PendingOpen, PortElem::None);
    EXPECT_EQ(Mode(), View::Ship);
    scene.Frame();
    EXPECT_TRUE(Flying());
    EXPECT_EQ(PendingOpen, PortElem::None);
}

}  // namespace
}  // namespace Korvane::PortInWorld
