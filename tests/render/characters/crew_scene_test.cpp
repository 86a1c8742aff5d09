// The crew aboard the ships of a scene, and pictures of them to judge by eye. The pictures land in
// the build folder's pictures/:
//     test_render_characters --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
#include "map/camera/fleet_camera.h"
#include "render/characters/ship_crew.h"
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

struct View {
    const char* name;
    const char* cls;
    float hour, waves;
    float yaw, pitch, distance;
};

constexpr View Views[] = {
    {"crew_galleon", "galleon", 11, 1.2f, 40, 12, 4},
    {"crew_caravel", "caravel", 15, 0.8f, 120, 15, 3},
    {"crew_storm", "fluyt", 14, 7.5f, 60, 12, 4},
};

TEST(DISABLED_CrewPictures, AtTheirStations) {
    FleetScene scene({}, {1280, 720});
    for (const View& view : Views) {
        scene.SetFleet({view.cls});
        scene.PutToSea(37, -20, 0);
        scene.SetHour(view.hour);
        scene.SetSea(view.waves, Min(0.4f + view.waves / 12, 1), 240);
        scene.Pass(2);
        FleetCamera::SetOrbit({view.yaw, view.pitch, view.distance});
        scene.Frame(30);
        scene.SavePicture(view.name);
    }
}

}  // namespace
}  // namespace Korvane
