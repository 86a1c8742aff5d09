/*
 * Checks which buildings a port shows, how it is graded and whether it counts as inland. A port's
 * type and level, or facts gathered about it, become a set of buildings that is compared as text.
 * Grades and prosperity are read through the global WorldSim::I, so tests that need a world point
 * it at a local TestWorld and set it back to null at the end. RegionalRule and RoadMin are shared
 * in the same way and are restored after use.
 */
#include "render/harbour/building_looks.h"
#include "render/harbour/city_template.h"
#include "render/harbour/port_buildings.h"
#include "render/harbour/port_development.h"
#include "render/harbour/port_tier.h"
#include "render/towns/towns.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace Korvane {
namespace {

std::string BuiltIn(PortType type, int level) {
    return PortBuildings().SetBuildings(PortDevelopment::SetFor(type, level)).Text();
}

TEST(PortFacts, OnlyCapitalsHaveAPalaceHoweverFarAPortGrows) {
    EXPECT_EQ(BuiltIn(PortType::Village, 3), "market,pier,tavern");
    EXPECT_EQ(BuiltIn(PortType::City, 0), "market,pier,shop,tavern");
    EXPECT_EQ(BuiltIn(PortType::City, 9), "bank,estate,guild,mansion,market,pier,shop,tavern,yard");
    EXPECT_NE(BuiltIn(PortType::Capital, 1).find("palace"), std::string::npos);

    // The second argument is the yard fact: with it set, even a village gains a yard on top of its
    // market, pier and tavern.
    const PortData village{.type = PortType::Village};
    const PortFacts withYard = PortFacts::For(village, true, true, false, false);
    EXPECT_EQ(PortScene::Rules(village, withYard).Text(), "market,pier,tavern,yard");
}

TEST(PortFacts, AListOfBuildingsIsReadForgivingly) {
    // Case is ignored, separators may be mixed or doubled, and unknown words are dropped. No word
    // here names the palace, so a bare number is accepted as well as a name.
    EXPECT_EQ(PortBuildings::Parse("Market; pier|SHOP ship,,9 mill 99").Text(),
              "market,palace,pier,shop");
}

TEST(PortFacts, EveryTemplateIsCompleteAndEveryBuildingHasALook) {
    for (const CityTemplate& each : CityTemplate::All())
        EXPECT_EQ(each.Validate(), std::nullopt);
    // An unknown culture still gets a template. This is a copy, so breaking it leaves the shared
    // one intact; overwriting slot 2 removes the only market, hence the count of x0.
    CityTemplate broken = CityTemplate::For("atlantean");
    broken.baseOrder[2] = PortElem::Pier;
    EXPECT_EQ(broken.Validate(), "default base: Market x0");

    const PortBuildings all = PortBuildings().ShowAll();
    for (const PortElem building : all.Visible())
        EXPECT_TRUE(BuildingLooks::Get(BuildingLooks::IdFor(building, "arab")))
            << ElemWord(building);
    EXPECT_FLOAT_EQ(BuildingLooks::Get("tavern")->PartsFor(2).back().y, 1.63f);
}

TEST(PortTier, AGradeAndAProsperityGoByTheLevelsOfTheNationsPorts) {
    const PortData lisbon{.id = "lisboa", .type = PortType::Capital, .owner = "portuguese"};
    EXPECT_EQ(PortTier::Grade(lisbon), 1);  // without a world
    EXPECT_FLOAT_EQ(PortTier::Prosperity(lisbon), 0.4f);

    TestWorld world;
    const Seat& seat = world.AddHuman();
    WorldSim::I = &world.sim;
    world.sim.Player = seat.captain;
    const PortData& capital = world.PortOf("lisboa");
    // Prosperity rises by 0.2 a level from 0.4, so level 4 gives 1.0, while the grade stops at 3.
    for (const auto& [level, grade, prosperity] :
         {std::tuple{1, 1, 0.4f}, {2, 2, 0.6f}, {3, 3, 0.8f}, {4, 3, 1.0f}}) {
        for (const PortData& port : world.sim.ports) {
            if (port.owner == capital.owner) world.sim.ServerLevel[port.id] = level;
        }
        EXPECT_EQ(PortTier::Grade(capital), grade) << level;
        EXPECT_NEAR(PortTier::Prosperity(capital), prosperity, 1e-5f) << level;
    }
    const PortData ownerless{.type = PortType::Capital};
    EXPECT_FLOAT_EQ(PortTier::Prosperity(ownerless), 0.4f);
    EXPECT_EQ(PortTier::Flag(ownerless), Color(0.88f, 0.86f, 0.8f));
    // The world dies with this scope, so a pointer left behind would dangle and spoil the checks
    // made without a world.
    WorldSim::I = nullptr;
}

TEST(PortTier, ATownDrawnBeforeACaptainSitsDownShowsItsNationsProsperity) {
    TestWorld world;
    WorldSim::I = &world.sim;
    ASSERT_EQ(world.sim.Player, nullptr);
    const PortData& capital = world.PortOf("lisboa");
    for (const PortData& port : world.sim.ports) {
        // Foreign ports stay at 1, so a result of 1.0 shows that they are not mixed in.
        world.sim.ServerLevel[port.id] = port.owner == capital.owner ? 4 : 1;
    }
    EXPECT_FLOAT_EQ(PortTier::Prosperity(capital), 1.0f);
    const PortData unheld{.id = "nowhere", .type = PortType::City, .owner = "atlantean"};
    EXPECT_FLOAT_EQ(PortTier::Prosperity(unheld), 0.4f);  // a nation with no port in the world
    WorldSim::I = nullptr;
}

TEST(PortFacts, ACityHasAYardWhenItsMarketSellsShips) {
    const PortData city{.id = "ceuta", .type = PortType::City};
    EXPECT_FALSE(YardHasShips(city));  // without a world

    TestWorld world;
    WorldSim::I = &world.sim;
    const PortData& ceuta = world.PortOf("ceuta");
    const PortFacts facts = PortFacts::For(ceuta, YardHasShips(ceuta), true, false, false);
    EXPECT_TRUE(facts.yard);
    EXPECT_TRUE(PortScene::Rules(ceuta, facts).IsVisible(PortElem::Yard));
    WorldSim::I = nullptr;
}

TEST(PortTier, ACapitalThatNoNationHoldsIsOnlyItsRegions) {
    const PortData held{.type = PortType::Capital, .owner = "spanish"};
    const PortData free{.type = PortType::Capital};
    EXPECT_EQ(PortTier::Tier(held), PortTier::Kind::Capital);
    EXPECT_EQ(PortTier::Tier(free), PortTier::Kind::RegionalCapital);
    // Static, so it must be switched back on below or later tests would see unheld capitals as
    // full ones.
    PortTier::RegionalRule = false;
    EXPECT_EQ(PortTier::Tier(free), PortTier::Kind::Capital);
    PortTier::RegionalRule = true;
    EXPECT_EQ(PortTier::Tier({.type = PortType::Village}), PortTier::Kind::Village);
}

TEST(PortFacts, ATownAcrossTheSeamIsNotInland) {
    // Plain subtraction would give 39980, so the distance has to be taken round the seam. Moving
    // the town 20 further from it is enough to make it inland.
    EXPECT_FALSE(PortTier::Inland({.x = 39990, .dockX = 10}));
    EXPECT_TRUE(PortTier::Inland({.x = 39970, .dockX = 10}));
}

TEST(PortFacts, InlandFollowsTheTownsRoadLength) {
    // The exchange hands back the old length for restoring. The same town was not inland at the
    // default, so the limit must follow this value.
    const float before = std::exchange(Towns::RoadMin, 15.0f);
    EXPECT_TRUE(PortTier::Inland({.x = 39990, .dockX = 10}));
    Towns::RoadMin = before;
}

}  // namespace
}  // namespace Korvane
