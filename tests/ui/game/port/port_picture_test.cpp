#include "core/scope.h"
#include "port_rig.h"
#include "stage/port_in_world.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Korvane::GameUI {
namespace {

// Without the view of the port in the world, the docked screen is the port's painted picture, its
// sky at the top and its sea at the foot.
TEST(PortPicture, StandsInForTheViewInTheWorld) {
    // At noon, when no night falls over the picture.
    PortRig port(R"({"port": "lisboa", "world": {"day": 3.5}})");
    const auto near = [](Color32 got, int r, int g, int b) {
        return std::abs(got.r - r) <= 12 && std::abs(got.g - g) <= 12 && std::abs(got.b - b) <= 12;
    };
    // The view in the world shows no such sky and sea.
    port.engine.Frame(2);
    EXPECT_FALSE(near(port.engine.Pixel(640, 1), 89, 140, 216) &&
                 near(port.engine.Pixel(4, 718), 17, 56, 102));

    const ScopedValue flatView(PortInWorld::Enabled, false);
    port.engine.Frame(3);
    port.engine.SavePicture("port_painted");
    const Color32 sky = port.engine.Pixel(640, 1);  // from the top left
    EXPECT_TRUE(near(sky, 89, 140, 216)) << int(sky.r) << " " << int(sky.g) << " " << int(sky.b);
    const Color32 sea = port.engine.Pixel(4, 718);
    EXPECT_TRUE(near(sea, 17, 56, 102)) << int(sea.r) << " " << int(sea.g) << " " << int(sea.b);
}

}  // namespace
}  // namespace Korvane::GameUI
