#include "render/harbour/port_in_world.h"
#include "render/harbour/port_poses.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Korvane::PortInWorld
