#include "core/scope.h"
#include "stage/start_views.h"
#include "support/map_scene.h"
#include "ui/kit/status_coins.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

// The pixels in the blue of the shield's coin or the pink of the target's.
int CoinPixels(MapScene& scene) {
    const Color32 rims[] = {ToColor32({0.25f, 0.58f, 0.98f}), ToColor32({0.95f, 0.25f, 0.6f})};
    const Image& picture = scene.Picture();
    int found = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            found += std::ranges::count(rims, ToColor32(picture.At(x, y)));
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
