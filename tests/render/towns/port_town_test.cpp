/*
 * Checks how a port's data becomes a town plan, and which port's town is currently standing.
 * PlanOf is called directly and its slots are compared by building, order and position. The second
 * test drives the state PortTown keeps between calls, through Tick, Built and Clear.
 */
#include "render/towns/port_town.h"

#include "model/port_data.h"
#include "render/harbour/port_buildings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvane {
namespace {

using PortInWorld::TownPlan;

// Keeps the order of the slots, which the tests rely on, and drops those that hold no port
// building.
std::vector<PortElem> BuildingsOf(const TownPlan& plan) {
    std::vector<PortElem> buildings;
    for (const TownPlan::Slot& slot : plan.slots) {
        if (slot.elem != PortElem::None) buildings.push_back(slot.elem);
    }
    return buildings;
}

TEST(PortTown, BuildingsStandInTheirCulturesOrderFacingTheHarbour) {
    using enum PortElem;
    // The dock lies to the south: the town is seen looking north, with the west on its left.
    const PortData capital{.id = "lisboa",
                           .type = PortType::Capital,
                           .culture = "portuguese",
                           .x = 100,
                           .y = 200,
                           .dockX = 100,
                           .dockY = 150};
    const TownPlan plan = PortTown::PlanOf(capital);
    EXPECT_EQ(BuildingsOf(plan), (std::vector{Yard, Shop, Market, Tavern, Mansion, Guild, Palace,
                                              Bank, Estate, Pier}));
    // The unit direction from the dock at (100, 150) to the town at (100, 200).
    EXPECT_EQ(plan.inland, Vec2(0, 1));

    const auto slot = [&](PortElem building) {
        // Only for buildings the plan holds, as the found iterator is dereferenced directly.
        return *std::ranges::find(plan.slots, building, &TownPlan::Slot::elem);
    };
    EXPECT_LT(slot(Yard).centre.x, slot(Shop).centre.x);
    EXPECT_GT(slot(Palace).centre.y, slot(Market).centre.y);
    EXPECT_EQ(plan.slots.back().elem, Pier);
    EXPECT_LT(Distance(slot(Pier).centre, capital.Dock()),
              Distance(slot(Pier).centre, capital.Town()));
    for (const TownPlan::Slot& each : plan.slots) {
        // The pier is exempt from the town's extent, since it stands nearer the dock than the
        // centre.
        if (each.elem == Pier) continue;
        EXPECT_LE(Distance(each.centre, capital.Town()), plan.extent) << ElemWord(each.elem);
    }
    EXPECT_GT(std::ranges::count(plan.slots, None, &TownPlan::Slot::elem), 4);

    const PortData village{.id = "sines",
                           .type = PortType::Village,
                           .culture = "portuguese",
                           .x = 100,
                           .y = 200,
                           .dockX = 100,
                           .dockY = 150};
    // Same place and culture as the capital, so the shorter list comes from the port type.
    EXPECT_EQ(BuildingsOf(PortTown::PlanOf(village)), (std::vector{Market, Tavern, Pier}));
}

TEST(PortTown, TheLastDockedPortsTownStandsUntilTheNext) {
    const PortData here{.id = "ceuta", .x = 10, .y = 20, .dockX = 10, .dockY = 10};
    const PortData there{.id = "tanger", .x = 90, .y = 20, .dockX = 90, .dockY = 10};
    PortTown::Tick(&here);
    // A null port leaves the standing town alone; only another port or Clear replaces it in this
    // sequence.
    PortTown::Tick(nullptr);  // He has sailed, and the town stays.
    EXPECT_TRUE(PortTown::Built(here));
    EXPECT_FALSE(PortTown::Built(there));
    PortTown::Tick(&there);
    EXPECT_FALSE(PortTown::Built(here));
    EXPECT_TRUE(PortTown::Built(there));
    // The standing town outlives this test's local ports, so it is cleared to leave nothing for
    // later tests.
    PortTown::Clear();
    EXPECT_FALSE(PortTown::Built(there));
}

}  // namespace
}  // namespace Korvane
