// Views to judge by eye. They land in the build folder's pictures/:
//     test_map --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
#include "navigation/ports.h"
#include "support/map_scene.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

struct View {
    const char* name;
    float lat, lon, heading, hour, waves, wind;
    float mapSize = 0;  // 0 for the deck view
};

constexpr View Views[] = {
    {"sea_noon", 37, -13, 200, 12, 1.8f, 0.5f},
    {"sea_coast", 38.75f, -9.68f, 20, 10, 1.5f, 0.45f},
    {"sea_dusk", 17, -62.5f, 255, 17.4f, 1.2f, 0.35f},
    {"sea_storm", 45, -20, 300, 14, 7.5f, 1},
    {"sea_night", 17, -62.5f, 90, 0, 1.2f, 0.35f},
    {"sea_sunset", 37, -13, 262, 17.85f, 1.4f, 0.4f},
    {"sea_map", 38.4f, -9.8f, 20, 12, 1.5f, 0.5f, 150},
};

TEST(DISABLED_SeaPictures, InEveryMood) {
    MapScene scene;
    Ports::RevealAll(scene.seat);
    for (const View& view : Views) {
        scene.PutToSea(view.lat, view.lon, view.heading);
        scene.SetHour(view.hour);
        scene.SetSea(view.waves, view.wind);
        scene.AddFleet({-12, 55});
        view.mapSize > 0 ? scene.ShowMap(view.mapSize) : scene.ShowDeck();
        scene.Frame(32);
        scene.SavePicture(view.name);
    }
}

// A trader, a pirate, a navy and a caravan around the flagship, each at its kind's size.
TEST(DISABLED_SeaPictures, FleetsOfEveryKind) {
    MapScene scene;
    scene.PutToSea(37, -13, 20);
    scene.SetHour(12);
    scene.SetSea(1.2f, 0.4f);
    scene.AddFleet({-14, 10}, "french");
    scene.AddFleet({14, 10})->isPirate = true;
    scene.AddFleet({-14, -10}, "spanish")->isNavy = true;
    scene.AddFleet({14, -10})->owner = scene.world.sim.Player;
    for (const auto& [name, size] : {std::pair("fleets_map", 40.0f), {"fleets_far", 120.0f}}) {
        scene.ShowMap(size);
        scene.Frame(32);
        scene.SavePicture(name);
    }
}

}  // namespace
}  // namespace Korvane
