#include "simulation/core/prices.h"

#include "core/scope.h"
#include "simulation/core/assortment.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/cost_prices.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/held_prices.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/needs.h"
#include "simulation/core/regions.h"
#include "simulation/core/tastes.h"
#include "toy_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Korvane {
namespace {

// lisboa and goa keep their hand-picked assortments. The lanes run lisboa - elmina - goa.
class Prices : public testing::Test {
protected:
    TestWorld world{SimSeed, ToyChart({ToyPort("lisboa", Iberia, "portuguese", 0),
                                       ToyPort("elmina", "West Africa", "none", 2000),
                                       ToyPort("goa", "India", "indian", 5000),
                                       ToyPort("dublin", "Northern Europe", "english", 30000)},
                                      {{0, 1, 680}, {1, 2, 2040}, {0, 2, 9000}})};
    WorldSim& sim = world.sim;
    const PortData& lisboa = sim.ports[0];
    const PortData& elmina = sim.ports[1];
    const PortData& goa = sim.ports[2];
    const PortData& dublin = sim.ports[3];

    // The price at a multiple of the equilibrium stock, over the price at equilibrium.
    float StockFactor(const GoodDef& good, float fullness) {
        const PortState& state = State(sim, lisboa);
        const float equilibrium = Equil(sim, lisboa, good);
        return PriceAt(sim, good, state, equilibrium * fullness) /
               PriceAt(sim, good, state, equilibrium);
    }
};

TEST_F(Prices, EquilibriumFollowsMakersWantersAndRarity) {
    // Both are cities, whose stock targets 320 units.
    const std::tuple<const PortData&, const char*, float> cases[] = {
        {goa, "sugar", 608},       // a maker of a tier-1 good holds 1.9 times the target
        {goa, "pepper", 56},       // 2.5 times for tier 2, and a rare good's volume is 0.07
        {goa, "cloth", 128},       // wanted, tier 1: 0.4 times
        {lisboa, "rice", 105.6f},  // wanted (0.55), and from overseas in the heart of Europe (0.6)
        {lisboa, "gunpowder", 22.4f},  // wanted too, but lisboa sells it: 1, and rare
    };
    for (const auto& [port, good, expected] : cases) {
        EXPECT_NEAR(Equil(sim, port, G(good)), expected, 1e-3f) << port.id << " " << good;
    }

    const ScopedValue fleetStock(FleetStock, true);
    // Half the five largest holds of the catalogue: 240, 190, 160, 140 and 70.
    EXPECT_FLOAT_EQ(StockAnchor(), 400);
    // A unique good follows the anchor: 2.5 x 320 x 400 / 612.5.
    EXPECT_NEAR(Equil(sim, goa, G("spices")), 522.449f, 1e-3f);
}

TEST_F(Prices, StockMovesThePriceWithinBounds) {
    EXPECT_NEAR(StockFactor(G("wine"), 0.9f), std::pow(0.9f, -0.7f), 1e-5);
    EXPECT_NEAR(StockFactor(G("wine"), -1), 1.15f, 1e-5);
    EXPECT_NEAR(StockFactor(G("wine"), 10), 0.92f, 1e-5);
    {
        const ScopedValue floor(CommonFloor, 0.5f);
        const ScopedValue ceiling(CommonCeil, 2);
        EXPECT_NEAR(StockFactor(G("wine"), 2), std::sqrt(0.5f), 1e-5);
        EXPECT_NEAR(StockFactor(G("wine"), 0), 2, 1e-5);
    }
    const ScopedValue flat(CommonFlat, true);
    EXPECT_EQ(StockFactor(G("wine"), 0), 1);
    EXPECT_GT(StockFactor(G("pepper"), 0), 1);
}

TEST_F(Prices, NeedsRaiseThePriceOfWhatThePortDoesNotSell) {
    const float wine = Price(sim, lisboa, G("wine"));
    const float salt = Price(sim, lisboa, G("salt"));
    AddNeed(sim, lisboa, G("wine"), 10, false);
    EXPECT_FLOAT_EQ(Price(sim, lisboa, G("wine")), wine * 1.25f);
    AddNeed(sim, lisboa, G("wine"), 10, true);
    EXPECT_FLOAT_EQ(Price(sim, lisboa, G("wine")), wine * 1.5f);
    AddNeed(sim, lisboa, G("salt"), 10, true);
    EXPECT_EQ(Price(sim, lisboa, G("salt")), salt);
}

TEST_F(Prices, SeasonsAreOppositeInTheSouth) {
    PortData south = lisboa;
    south.lat = -5;
    sim.batchDays = G("grain").peak - 60;
    EXPECT_NEAR(Season(sim, G("grain"), lisboa), 1.2f, 1e-5);
    EXPECT_NEAR(Season(sim, G("grain"), south), 0.8f, 1e-5);
}

TEST_F(Prices, TrendFollowsARisingPriceAndOnlineIsTheServers) {
    const GoodDef& wine = G("wine");
    EXPECT_EQ(PriceTrend(sim, lisboa, wine), 0);
    State(sim, lisboa).taste[wine] *= 2;
    sim.econNow += 1.0 / 60;
    EXPECT_EQ(PriceTrend(sim, lisboa, wine), 0);
    sim.econNow += 1;
    const double fast = 2 - std::pow(0.7, 20);
    const double slow = 2 - std::pow(0.95, 20);
    EXPECT_NEAR(TrendOf(sim, wine, State(sim, lisboa)), (fast - slow) / slow, 1e-5);
    EXPECT_EQ(PriceTrend(sim, lisboa, wine), 1);

    sim.online = true;
    sim.quote = {"lisboa", {{"wine", {.trend = -1}}}};
    EXPECT_EQ(PriceTrend(sim, lisboa, wine), -1);
    EXPECT_EQ(PriceTrend(sim, goa, wine), 0);
}

TEST_F(Prices, AHoldGivesTheLivePricesMovesTheTrendsOnOnceAndEndsWithTheHold) {
    const GoodDef& wine = G("wine");
    PortState& state = State(sim, lisboa);
    (void)TrendOf(sim, wine, state);
    state.taste[wine] *= 2;
    sim.econNow += 1;  // a step of the trend is due
    PerGood<float> mid;
    for (const GoodDef& good : Eco::Goods())
        mid[good] = Price(sim, lisboa, good);
    const float halfStock = PriceAt(sim, wine, state, state.stock[wine] / 2);
    PortState moved = state;
    const float trend = TrendOf(sim, wine, moved);
    ASSERT_GT(trend, 0.03f);
    {
        const PriceHold hold(sim, {&lisboa, &goa, &lisboa});
        ASSERT_EQ(state.trendSt[wine]->t, sim.econNow);
        EXPECT_EQ(state.trendSt[wine]->fast, moved.trendSt[wine]->fast);
        for (const GoodDef& good : Eco::Goods())
            EXPECT_EQ(Price(sim, lisboa, good), mid[good]);
        EXPECT_EQ(PriceAt(sim, wine, state, state.stock[wine] / 2), halfStock);
        // Reading a held trend writes nothing, even were a step of it due.
        sim.econNow += 1;
        EXPECT_EQ(TrendOf(sim, wine, state), trend);
        EXPECT_EQ(PriceTrend(sim, lisboa, wine), 1);
        EXPECT_EQ(state.trendSt[wine]->t, sim.econNow - 1);
        sim.econNow -= 1;
    }
    state.stock[wine] = 0;
    EXPECT_GT(Price(sim, lisboa, wine), mid[wine]);
    sim.econNow += 1;
    (void)TrendOf(sim, wine, state);
    EXPECT_EQ(state.trendSt[wine]->t, sim.econNow);
}

TEST_F(Prices, BaseMultiplierRisesWithTheRiskyDistanceToAMaker) {
    EXPECT_FLOAT_EQ(BaseMul(sim, lisboa, G("olives")), 0.9f * 0.92f);
    // 10,000 units the short way round, through safe waters, to a culture that wants it.
    EXPECT_FLOAT_EQ(BaseMul(sim, dublin, G("olives")), 1.9f * 1.1f);
    // Pepper is rare, made 5,000 units away in waters of risk 2.2 (t = 0.55), and wanted at
    // lisboa, a tier-2 good: (0.9 + 2.7 x 0.55^1.8) x 1.25.
    EXPECT_NEAR(BaseMul(sim, lisboa, G("pepper")), 2.27561f, 1e-5f);
    EXPECT_FLOAT_EQ(BaseMul(sim, elmina, G("cocoa")), 2.9f);  // nobody makes it

    const ScopedValue classes(GeoClasses, true);
    EXPECT_FLOAT_EQ(BaseMul(sim, elmina, G("cocoa")), 2.2f);
    EXPECT_FLOAT_EQ(BaseMul(sim, elmina, G("glass")), 5.5f);

    const ScopedValue surcharge(DistAlpha, {0, 0.1f, 0});
    EXPECT_FLOAT_EQ(DistMul(sim, lisboa, G("pepper")), 1.35f);
}

TEST_F(Prices, EachLaneMeasureGivesItsOwnDistance) {
    const float danger = 1.15f * 1.18f;
    const std::pair<PriceDistance, float> cases[] = {
        {PriceDistance::LaneByEndRisk, 2720 * 2.2f},
        {PriceDistance::RiskWeightedLanes, 680 * 2.0f + 2040 * 2.2f},
        {PriceDistance::LaneByPathDanger, 2720 * danger},
        {PriceDistance::RegionHops, (3000 + 0.3f * 2720) * danger},
    };
    for (const auto& [measure, distance] : cases) {
        const ScopedValue mode(LanePrice, measure);
        EXPECT_NEAR(BaseMul(sim, goa, G("olives")), 0.9f + 2 * distance / 26000, 1e-5);
        // No lane reaches dublin.
        EXPECT_NEAR(BaseMul(sim, dublin, G("olives")), 1.9f * 1.1f, 1e-5);
    }
    EXPECT_EQ(LaneKm(sim, goa, lisboa), 2720);
    EXPECT_EQ(LaneKm(sim, dublin, lisboa), -1);
    EXPECT_EQ(LaneKm(sim, dublin, dublin), 0);
}

TEST_F(Prices, CostModelRepricesWhenSecurityChanges) {
    const ScopedValue model(NewPrice, true);
    const GoodDef& pepper = G("pepper");
    // Rare pepper, 20 days from goa through three green regions: the day cost 0.02 x 20 x 1.2,
    // plus one, times the maker's third, times 1.3 for the regions.
    const float calm = 0.641333f;
    EXPECT_FLOAT_EQ(State(sim, goa).bm[pepper], 1.0f / 3);
    const PortState& state = State(sim, lisboa);
    EXPECT_NEAR(state.bm[pepper], calm, 1e-5f);
    // No lane reaches dublin, so the way from the maker never leaves the maker's waters.
    EXPECT_EQ(GetPair(sim, dublin, pepper)->regs, std::vector<std::string_view>{"India"});

    const float taste = state.taste[pepper];
    sim.zones.Hit(elmina.Dock(), -60);
    sim.zones.Tick(0, 0);
    EXPECT_FLOAT_EQ(state.taste[pepper], taste * 1.5f / 1.3f);

    const ScopedValue variant(NewPrice2, true);
    // The maker's part of 150 gold is 50: ((50 x 0.008 + 0.9) x 20 days + 50 x 1.2) / 0.8 / 150,
    // times 1.5 for the regions now that West Africa is yellow.
    EXPECT_NEAR(NewBaseMul(sim, lisboa, pepper), 1.075f, 1e-5f);
}

TEST_F(Prices, TastesFavourTheExoticInSeason) {
    const std::tuple<const char*, const char*, float> cases[] = {
        {"IB", "IB", 0.9f},  {"IB", "NE", 1},     {"IB", "IN", 1.3f}, {"EM", "EM", 0.9f},
        {"EM", "NA", 1.15f}, {"CA", "NE", 1.3f},  {"CA", "EM", 1},    {"CA", "IN", 0.85f},
        {"SA", "AR", 1},     {"WA", "EM", 1.15f}, {"IN", "IN", 1},    {"", "", 1},
    };
    for (const auto& [buyer, origin, expected] : cases) {
        EXPECT_EQ(RegionTaste(buyer, origin), expected) << buyer << " from " << origin;
    }

    sim.batchDays = 320 - 60;
    const float plain = Price(sim, lisboa, G("spices"));
    const ScopedValue taste(Taste, true);
    EXPECT_FLOAT_EQ(Price(sim, lisboa, G("spices")), plain * (1 + 1.1f * (1.3f * 1.15f - 1)));
    EXPECT_EQ(TasteMul(sim, lisboa, G("rice")), 1);

    const float usualStock = Equil(sim, lisboa, G("spices"));
    const ScopedValue demand(DemandVol, 2);
    EXPECT_FLOAT_EQ(Equil(sim, lisboa, G("spices")), usualStock * DemandVolMax);
}

TEST(Regions, DistancesCountBorders) {
    EXPECT_EQ(RegDist("India", Iberia), 3);
    EXPECT_EQ(RegDist("East Asia", "North Atlantic"), 6);
    EXPECT_EQ(RegDist("Atlantis", "India"), UnreachableHops);
    EXPECT_EQ(RegDist("", "India"), 0);
    EXPECT_EQ(ZoneDist(Iberia, "Eastern Mediterranean"), 3);
    EXPECT_EQ(ZoneDist(Iberia, "West Africa"), UnreachableHops);
}

TEST(Regions, OverlappingNamesAreToldApart) {
    const std::tuple<const char*, float, const char*> cases[] = {
        {"Southeast Asia", 2.5f, "SE"},
        {"East Asia", 2.6f, "EAs"},
        {"Eastern Mediterranean", 1.1f, "EM"},
        {"Юго-Восточная Азия", 2.5f, ""},
        {"", 1.5f, ""},
    };
    for (const auto& [region, risk, key] : cases) {
        EXPECT_EQ(RegionRisk({.region = region}), risk) << region;
        EXPECT_EQ(RK(region), key);
    }
}

TEST(TwinPorts, ShareTheirMidPrice) {
    TestWorld world;
    for (const auto& [a, b] : {std::pair("amsterdam", "amberes"), std::pair("calicut", "cochin")}) {
        const float before = Price(world.sim, world.PortOf(a), G("salt"));
        State(world.sim, world.PortOf(b)).stock[G("salt")] = 0;
        EXPECT_GT(Price(world.sim, world.PortOf(a), G("salt")), before);
        for (const GoodDef& good : Eco::Goods()) {
            EXPECT_EQ(Price(world.sim, world.PortOf(a), good),
                      Price(world.sim, world.PortOf(b), good));
        }
    }
}

// The lots of a purchase after the first are priced at the stocks that they leave, from what the
// hold keeps of the market: they must come out as they do with nothing held, twin or not, with the
// commons priced flat or with tastes counted.
TEST(PriceHold, PricesAtOtherStocksAreTheLiveOnes) {
    TestWorld world;
    WorldSim& sim = world.sim;
    const std::vector<const PortData*> ports = {&world.PortOf("amsterdam"),
                                                &world.PortOf("lisboa")};
    State(sim, world.PortOf("amberes")).stock[G("salt")] /= 3;  // so that the twins' halves differ
    const auto pricesAtOtherStocks = [&] {
        std::vector<std::tuple<std::string, std::string, float, float>> prices;
        for (const PortData* port : ports) {
            const PortState& state = State(sim, *port);
            for (const GoodDef& good : Eco::Goods()) {
                const float present = state.stock[good];
                for (const float stock : {0.0f, 1.0f, present / 3, present - 7, present * 2}) {
                    prices.emplace_back(port->id, good.id, stock, PriceAt(sim, good, state, stock));
                }
            }
        }
        return prices;
    };
    for (const auto& [flat, tastes] : {std::pair(false, false), {true, false}, {false, true}}) {
        const ScopedValue flatCommons(CommonFlat, flat);
        const ScopedValue tastesCount(Taste, tastes);
        const auto live = pricesAtOtherStocks();
        const PriceHold hold(sim, ports);
        const auto held = pricesAtOtherStocks();
        ASSERT_EQ(held.size(), live.size());
        for (std::size_t index = 0; index < live.size(); ++index) {
            EXPECT_EQ(held[index], live[index]) << "flat " << flat << ", tastes " << tastes;
        }
    }
}

}  // namespace
}  // namespace Korvane
