/*
 * Checks the night lamps that PortTown derives from a town's plan, without drawing anything. The
 * plan is made once, and LampsOf turns it into positions relative to the point passed as its last
 * argument. The test looks at reach, height and hours of burning, then repeats the call from
 * another point to show that the result is repeatable.
 */
#include "render/towns/town_lights.h"

#include "model/port_data.h"
#include "render/towns/port_town.h"

#include <gtest/gtest.h>

namespace Korvane {
namespace {

using NightLights::Lamp;

// Town and dock lie 50 units apart, so a lamp may be 50 from the town even where the plan's extent
// is smaller.
const PortData Capital{.id = "lisboa",
                       .type = PortType::Capital,
                       .culture = "portuguese",
                       .x = 100,
                       .y = 200,
                       .dockX = 100,
                       .dockY = 150};

TEST(TownLights, EachLitWindowAndLanternOfTheTownGetsALamp) {
    const PortInWorld::TownPlan plan = PortTown::PlanOf(Capital);
    const std::vector<Lamp> lamps = PortTown::LampsOf(Capital, plan, Capital.Town());
    ASSERT_GT(lamps.size(), 10u);

    int allNight = 0;
    for (const Lamp& lamp : lamps) {
        const Vec2 across(lamp.p);
        // The pier stands out towards the dock, the rest within what is built on.
        EXPECT_LE(Length(across), Max(plan.extent, Distance(Capital.Town(), Capital.Dock())));
        // Height grows towards negative z.
        EXPECT_LT(lamp.p.z, 0) << "above the sea";
        if (lamp.need == 0) {
            ++allNight;
        } else {
            EXPECT_LE(lamp.need, 0.98f);
        }
    }
    EXPECT_EQ(allNight, 3 + 1) << "the tavern's windows and the pier's lantern";

    // The same town hangs the same lamps, and moving it moves them all alike.
    const Vec2 shift(5, -3);
    // Taking the shift off the reference point adds it to each lamp's relative position: 5 less in
    // x puts the lamp 5 further along x.
    const std::vector<Lamp> again = PortTown::LampsOf(Capital, plan, Capital.Town() - shift);
    ASSERT_EQ(again.size(), lamps.size());
    for (size_t i = 0; i < lamps.size(); ++i) {
        EXPECT_NEAR(again[i].p.x, lamps[i].p.x + shift.x, 1e-3f);
        EXPECT_NEAR(again[i].p.y, lamps[i].p.y + shift.y, 1e-3f);
        EXPECT_EQ(again[i].th, lamps[i].th);
    }
}

}  // namespace
}  // namespace Korvane
