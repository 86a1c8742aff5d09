// Coasts to judge by eye. They land in the build folder's pictures/:
//     test_map --gtest_also_run_disabled_tests --gtest_filter='*LandPictures*'
#include <gtest/gtest.h>
#include "online/content/content_store.h"
#include "support/content_host.h"
#include "support/map_scene.h"

namespace Korvane {
namespace {

// One picture: where the fleet lies and points, the hour of the day, and the name its file gets.
struct View {
    const char* name;
    float lat, lon, heading;
    float hour = 12;
    float mapSize = 0;  // 0 for the deck view
};

// The map views need a mapSize, so they must also spell out the noon that others leave to the
// default.
constexpr View Views[] = {{"land_lisbon", 38.6f, -9.45f, 70, 17},
                          {"land_portugal", 40.6f, -8.98f, 20},
                          {"land_riviera", 43.5f, 7.75f, 340},
                          {"land_norway", 62.6f, 5.6f, 130, 15},
                          {"land_sahara", 24.5f, -15.4f, 80},
                          {"land_sumatra", -2.2f, 100.45f, 70, 16},
                          {"land_greenland", 60.3f, -42.6f, 300, 10},
                          {"land_map_genoa", 43.9f, 8.6f, 0, 12, 150},
                          {"land_map_gibraltar", 36, -5.2f, 0, 12, 150},
                          {"land_map_aegean", 37.7f, 23.7f, 0, 12, 60}};

// The prefix keeps it out of normal runs. No picture is compared with anything: only land that
// fails to settle fails the test, and that ends the whole series.
TEST(DISABLED_LandPictures, OfEveryClimate) {
    const ContentHost host;
    MapScene scene;
    ContentStore::Boot();
    scene.seat.discoverRadius = 700;  // Clears the fog.
    for (const View& view : Views) {
        scene.PutToSea(view.lat, view.lon, view.heading);
        scene.SetHour(view.hour);
        view.mapSize > 0 ? scene.ShowMap(view.mapSize) : scene.ShowDeck(0, 14, 30);
        // Without the wait, a picture could catch land that is still loading.
        ASSERT_TRUE(SettleLand());
        scene.Frame(2);
        scene.SavePicture(view.name);
    }
}

}  // namespace
}  // namespace Korvane
