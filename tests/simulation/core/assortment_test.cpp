/*
 * Checks which goods a port's counter holds, which of them are open at a given level, what the
 * market texts say of a good's origin, and which ships a yard offers. Each test builds its own
 * world, on the default chart or on a toy chart of a few ports, and the counter tests read it
 * through OpenCounts and Ids. Levels are written straight into ServerLevel, while the global
 * switches are changed through ScopedValue, which puts them back at the end of the scope.
 */
#include "simulation/core/assortment.h"

#include "core/scope.h"
#include "core/text.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/market_texts.h"
#include "simulation/core/shipyard_stock.h"
#include "toy_chart.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::Contains;
using testing::Not;

// The goods that can be bought at each of the levels 1 to 3.
std::vector<int> OpenCounts(WorldSim& sim, const PortData& port) {
    std::vector<int> counts;
    for (int level = 1; level <= 3; ++level) {
        // The level is not put back, so whatever reads this port later in the same world finds it
        // at level 3.
        sim.ServerLevel[port.id] = level;
        counts.push_back(std::ranges::count_if(
            Assortment(sim, port), [&](const GoodDef* good) { return IsOpen(sim, port, *good); }));
    }
    return counts;
}

// Keeps the order that Assortment gives, so a comparison with this text checks the order of the
// goods as well as their presence.
std::string Ids(const WorldSim& sim, const PortData& port) {
    return Join(Assortment(sim, port), " ", [](const GoodDef* good) { return good->id; });
}

TEST(Assortment, EveryPortSellsEightGoodsThatOpenByLevel) {
    TestWorld world;
    // The index is the number of rare goods a port sells; at() throws for a port with four or more
    // instead of writing past the array.
    std::array<int, 4> portsByRareGoods{};
    for (const PortData& port : world.sim.ports) {
        EXPECT_EQ(OpenCounts(world.sim, port), (std::vector{4, 6, 8})) << port.id;
        ++portsByRareGoods.at(
            std::ranges::count(Assortment(world.sim, port), GoodDef::Rare, &GoodDef::kind));
    }
    // No port goes without a rare good: 38 sell one, 46 sell two and 17 sell three.
    EXPECT_EQ(portsByRareGoods, (std::array{0, 38, 46, 17}));
    EXPECT_EQ(Ids(world.sim, world.PortOf("venezia")),
              "citrus olives weapons wine glass gunpowder sailcloth silver");
}

TEST(Assortment, BannedGoodsLeaveTheCounter) {
    // The id is that of the port checked above, but the culture is ottoman: the list loses wine,
    // keeps its order, and gets nothing in place of the banned good, so seven remain.
    TestWorld world(SimSeed, ToyChart({ToyPort("venezia", Iberia, "ottoman", 0)}));
    EXPECT_EQ(Ids(world.sim, world.sim.ports[0]),
              "citrus olives weapons glass gunpowder sailcloth silver");
}

TEST(Assortment, RulesGiveNeighboursDifferentRegionalGoodsWhateverTheSeed) {
    const auto chart = ToyChart({ToyPort("a", "India", "indian", 0, PortType::Capital),
                                 ToyPort("b", "India", "indian", 100, PortType::Village)});
    TestWorld world(1, chart);
    // The seed is the sole difference between the two worlds, so the equal lists of the village
    // below show that the choice does not hang on it.
    TestWorld other(2, chart);
    const auto regionalGoods = [&](const PortData& port) {
        std::set<std::string> ids;
        for (const GoodDef* good : Assortment(world.sim, port)) {
            if (good->kind == GoodDef::Common && good->regions) {
                EXPECT_TRUE(Makes(port, *good)) << good->id;
                ids.insert(good->id);
            }
        }
        return ids;
    };
    const PortData& capital = chart->ports.At(0);
    const PortData& village = chart->ports.At(1);
    // Four plain goods come on top of the quotas of 4, 6 and 8.
    EXPECT_EQ(OpenCounts(world.sim, capital), (std::vector{8, 10, 12}));
    EXPECT_EQ(OpenCounts(world.sim, village), (std::vector{8, 10, 12}));
    EXPECT_EQ(Ids(world.sim, village), Ids(other.sim, village));

    std::set<std::string> all = regionalGoods(capital);
    // merge takes over just the ids not yet present, so a good that both ports sell counts once.
    all.merge(regionalGoods(village));
    EXPECT_EQ(all.size(), 9u) << "between them they sell every common good of India";
}

TEST(Assortment, ResellersTopUpShortCounters) {
    const ScopedValue onlyMakers(PlainOnlyMakers, true);
    TestWorld world(SimSeed, ToyChart({ToyPort("bare", "Atlantis", "none", 0, PortType::Village),
                                       ToyPort("dublin", "Northern Europe", "english", 1000),
                                       ToyPort("aden", "Arabia", "arab", 9000)}));
    EXPECT_THAT(Ids(world.sim, world.sim.ports[0]), testing::EndsWith(" salt grain fish timber"));
    // The count belongs to the whole world, and it equals the four goods at the end of the first
    // port's list.
    EXPECT_EQ(world.sim.tables->ResellAdded, 4);
}

TEST(Assortment, WithoutLevelsEveryPortHasAFewGoodsAllOpen) {
    const ScopedValue levels(LevelAssort, false);
    const ScopedValue table(UseAssortTable, false);
    TestWorld world;
    for (const PortData& port : world.sim.ports) {
        const int size = Count(Assortment(world.sim, port));
        EXPECT_THAT(size, testing::AllOf(testing::Ge(4), testing::Le(8))) << port.id;
        // The first count is taken at level 1, so its equality with the full size means that
        // nothing waits for a higher level.
        EXPECT_EQ(OpenCounts(world.sim, port).front(), size);
    }
}

TEST(MarketTexts, DescribeWhereAGoodComesFrom) {
    TestWorld world;
    EXPECT_EQ(SellHint(world.sim, G("tea")),
              "Sells well in: East Africa, Arabia & Persian Gulf, West Africa, Iberia & Atlantic");
    EXPECT_EQ(SellHint(world.sim, G("pulses")), "Sells well in: no region is far from its sources");
    // An empty hint is a different answer from the one for pulses, which have a hint saying that
    // no region is far.
    EXPECT_EQ(SellHint(world.sim, G("grain")), "");
    EXPECT_EQ(SellHint(world.sim, Eco::CrownBullion()), "");

    // Wine and pork are banned in every port of Arabia, which lies far from their sources.
    for (const char* banned : {"wine", "pork"}) {
        const std::string hint = SellHint(world.sim, G(banned));
        // The opening words are checked first, because an empty hint would pass the next check
        // without proving anything.
        EXPECT_THAT(hint, testing::StartsWith("Sells well in: ")) << banned;
        EXPECT_THAT(hint, testing::Not(testing::HasSubstr("Arabia"))) << banned;
    }

    const std::pair<const char*, const char*> labels[] = {{"grain", "Normal · Common"},
                                                          {"tea", "Normal · Regional"},
                                                          {"gold", "Rare · Common"},
                                                          {"cork", "Unique · Local"},
                                                          {"glass", "Unique · Special"}};
    for (const auto& [good, label] : labels) {
        EXPECT_EQ(CommonLabel(world.sim, G(good)), label);
    }
}

TEST(Shipyard, GrowsWithThePortsLevelAndKeepsToHomeWaters) {
    TestWorld world;
    PortState& lisboa = State(world.sim, world.PortOf("lisboa"));
    EXPECT_THAT(lisboa.yard, testing::ElementsAre("sloop", "fusta", "caravel", "galley", "fluyt",
                                                  "caravel_w", "galleass_t"));
    world.sim.ServerLevel["lisboa"] = 7;
    // Writing the level does not itself touch the yard held in the port's state, so EnsureYard
    // must run before the yard is read again.
    EnsureYard(world.sim, lisboa);
    EXPECT_EQ(lisboa.yardLv, MaxPortLevel);
    EXPECT_THAT(lisboa.yard, Contains("galeao_pt"));
    EXPECT_THAT(lisboa.yard, Not(Contains("galeon_armada")));
    EXPECT_THAT(lisboa.yard, Not(Contains("line_rate2")));

    EXPECT_THAT(State(world.sim, world.PortOf("constantinopla")).yard,
                testing::IsSupersetOf({"xebec", "kalite", "kadirga"}));
    EXPECT_THAT(State(world.sim, world.PortOf("calicut")).yard, Contains("sambuk"));

    const ScopedValue tiers(YardTierOn, false);
    // The port's level is unchanged here, so the yard is rebuilt outright for the switch to show
    // in it.
    RebuildYard(world.sim, lisboa);
    EXPECT_EQ(lisboa.yard.size(), 8u);
}

}  // namespace
}  // namespace Korvane
