#include "core/scope.h"
#include "stage/start_views.h"
#include "support/map_scene.h"
#include "ui/kit/status_coins.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The pixels in the pink of the target's coin. It spins, so they are seldom exactly that.
int CoinPixels(MapScene& scene) {
    const auto pink = [](Color c) { return c.r > 2 * c.g && c.r > c.b && c.b > c.g + 0.12f; };
    const Image& picture = scene.Picture();
    int found = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            found += pink(picture.At(x, y));
    }
    return found;
}

TEST(FleetCoins, ShowOverTheFleetButNotBehindTheSignInScreen) {
    MapScene scene;
    const AtScopeExit restore([] { StatusCoins::Demo = LoginScene3D::Wanted = false; });
    StatusCoins::Demo = true;
    scene.Frame(3);
    scene.SavePicture("coins_deck");
    scene.ShowMap(60);
    scene.Frame(3);
    scene.SavePicture("coins_map");
    EXPECT_GT(CoinPixels(scene), 0);

    LoginScene3D::Wanted = true;
    scene.Frame();
    EXPECT_EQ(CoinPixels(scene), 0);
}

}  // namespace
}  // namespace Korvane
