// Views to judge by eye. They land in the build folder's pictures/:
//     test_render_ships --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
#include "map/camera/fleet_camera.h"
#include "support/fleet_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

struct View {
    const char* name;
    const char* cls;
    const char* skin;
    int mode;
    float hour, waves, windFrom;
    float yaw, pitch, distance;
};

constexpr View Views[] = {
    {"ships_astern", "caravel", "", 3, 11, 1.2f, 240, 0, 18, 21.25f},
    {"ships_bow", "galleon_w", "", 3, 10, 1.5f, 240, 130, 12, 19},
    {"ships_quarter", "carrack", "", 3, 16.5f, 1.2f, 120, 40, 22, 19},
    {"ships_night", "galleon", "", 2, 0, 1, 240, 30, 14, 17},
    {"ships_galley", "galley", "", 3, 13, 0.6f, 100, -60, 20, 15},
    {"ships_furled", "galleon", "", 0, 9, 0.8f, 240, -110, 12, 14},
    {"ships_storm", "fluyt", "", 3, 14, 7.5f, 240, 70, 14, 18},
    {"ships_skin", "line_rate2", "royal_armada", 3, 14, 1.2f, 200, -140, 10, 20},
};

TEST(DISABLED_ShipPictures, UnderSail) {
    FleetScene scene({}, {1280, 720});
    for (const View& view : Views) {
        scene.SetFleet({view.cls, "xebec", "fluyt"});
        scene.Record().skinId = view.skin;
        scene.PutToSea(37, -20, 0);
        scene.SetHour(view.hour);
        scene.SetSea(view.waves, Min(0.4f + view.waves / 12, 1), view.windFrom);
        scene.seat.fleet.SetMode(view.mode);
        scene.Pass(14);
        FleetCamera::SetOrbit({view.yaw, view.pitch, view.distance});
        scene.Frame(3);
        scene.SavePicture(view.name);
    }
}

}  // namespace
}  // namespace Korvane
