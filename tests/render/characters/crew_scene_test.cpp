// The crew aboard the ships of a scene, and pictures of them to judge by eye. The pictures land in
// the build folder's pictures/:
//     test_render_characters --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "map/camera/fleet_camera.h"
#include "render/characters/ship_crew.h"
#include "render/ships/ship_body.h"
#include "support/fleet_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

TEST(ShipCrew, ComesAboardWhenTheCameraIsNear) {
    FleetScene scene({"galleon"}, {320, 180});
    scene.Pass(1);
    FleetCamera::SetOrbit({30, 20, 12});
    scene.Frame(4);
    const ShipCrew* crew = scene.Flagship().Crew();
    ASSERT_NE(crew, nullptr);
    EXPECT_TRUE(crew->Assigned());
    EXPECT_TRUE(crew->Shown());
    EXPECT_GE(crew->Figures().figs.size(), 4u);
}

// A ship just behind the deck camera is near enough for her crew, but out of the picture: her crew
// is placed and ready, and drawn only once the camera looks her way.
TEST(ShipCrew, ShowsOnlyInThePicture) {
    FleetScene scene({"galleon"}, {320, 180});
    const CaptainPtr other = scene.AddFleet({0, -20});
    other->ships = {ShipOfClass("carrack")};
    scene.Pass(1);
    std::vector<bool> shown;
    for (const float yaw : {0.0f, 180.0f}) {
        scene.ShowDeck(yaw, 18, 12);
        scene.Frame(4);
        const ShipCrew* crew = nullptr;
        for (ShipVisual* ship : ShipVisual::All()) {
            if (ship != &scene.Flagship()) crew = ship->Crew();
        }
        ASSERT_NE(crew, nullptr);
        EXPECT_TRUE(crew->Assigned());
        shown.push_back(crew->Shown());
    }
    EXPECT_NE(shown[0], shown[1]);
}

// The deck camera follows the fleet after the ships are posed. In the first frame after it jumps,
// nearer or farther, a ship is drawn as it now sees her: not as a far speck under her crew drawn in
// full, nor in full for a camera that has gone.
TEST(ShipCrew, HerHullIsDrawnForWhereTheCameraStandsNow) {
    FleetScene scene({"galleon"}, {320, 180});
    scene.Pass(1);
    scene.ShowDeck(180, 18, 12);
    const ShipVisual& ship = scene.Flagship();
    const auto settled = [&](float distance) {
        FleetCamera::SetOrbit({180, 18, distance});
        scene.Frame(4);
        return ship.Body()->GetDetail();
    };
    const ShipBody::Detail near = settled(12), far = settled(60);
    ASSERT_EQ(near, ShipBody::Detail::Near);
    ASSERT_LT(far, near);
    for (const auto& [distance, detail] : {std::pair(12.0f, near), std::pair(60.0f, far)}) {
        settled(distance == 12 ? 60 : 12);
        FleetCamera::SetOrbit({180, 18, distance});
        scene.Frame(1);
        EXPECT_EQ(ship.Body()->GetDetail(), detail) << distance;
        EXPECT_EQ(ship.Crew()->Shown(), distance == 12) << distance;
    }
}

// A camera at a point of the ship's model looking at another, in the model's frame: x across, y to
// the bow, z down.
struct View {
    const char* name;
    const char* cls;
    float hour, waves;
    int mode;  // of the sails; 0 lies still
    Vec3 eye, look;
};

constexpr View Views[] = {
    {"crew_galleon", "galleon", 11, 1.2f, 3, {9, -22, -14}, {0, 0, -5}},
    {"crew_caravel", "caravel", 15, 0.8f, 3, {-7, 4, -8}, {0, -2, -3}},
    {"crew_storm", "fluyt", 14, 7.5f, 3, {8, -18, -11}, {0, 0, -4}},
    {"crew_still", "carrack", 17, 0.5f, 0, {-8, -16, -10}, {0, 2, -4}},
};

TEST(DISABLED_CrewPictures, AtTheirStations) {
    FleetScene scene({}, {1280, 720});
    const View* shown = nullptr;
    Camera::BeforeRender.Connect([&](Camera& camera) {
        const SceneObject* model = shown ? scene.Flagship().ModelRoot() : nullptr;
        if (!model || !camera.isMain) return;
        camera.Object().SetPosition(model->PointToWorld(shown->eye));
        camera.Object().LookAt(model->PointToWorld(shown->look));
    });
    for (const View& view : Views) {
        shown = nullptr;
        scene.SetFleet({view.cls});
        scene.PutToSea(37, -20, 0);
        scene.SetHour(view.hour);
        scene.SetSea(view.waves, Min(0.4f + view.waves / 12, 1), 240);
        scene.seat.fleet.SetMode(view.mode);
        scene.Pass(view.mode == 0 ? 12 : 2);
        FleetCamera::SetOrbit({30, 20, 12});
        shown = &view;
        scene.Frame(30);
        scene.SavePicture(view.name);
    }
    shown = nullptr;
}

// The deck view with the player's three ships and seven others in sight, as the crews' benchmark
// draws it.
TEST(DISABLED_CrewPictures, TenShipsFromTheDeck) {
    FleetScene scene({"galleon", "carrack", "caravel"}, {1280, 720});
    scene.SetSea(1.5f, 0.5f, 240);
    scene.AddNeighbours(7);
    scene.Pass(4);
    scene.ShowDeck(165);
    scene.Frame(40);
    scene.SavePicture("crew_ten_ships");
}

}  // namespace
}  // namespace Korvane
