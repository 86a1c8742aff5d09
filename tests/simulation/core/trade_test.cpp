#include "simulation/core/trade.h"

#include "core/format.h"
#include "core/scope.h"
#include "model/capacities.h"
#include "simulation/core/assortment.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/inflation.h"
#include "simulation/core/needs.h"
#include "simulation/core/prices.h"
#include "simulation/core/restock.h"
#include "simulation/core/taxes.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/trade_report.h"
#include "toy_chart.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane {
namespace {

using testing::HasSubstr;

class Trade : public testing::Test {
protected:
    TestWorld world;
    WorldSim& sim = world.sim;
    Seat& seat = world.AddHuman();
    Captain& player = *seat.captain;
    const PortData& lisboa = world.PortOf("lisboa");
    PortState& market = State(sim, lisboa);
    const GoodDef& salt = G("salt");
    const GoodDef& wine = G("wine");

    auto Snapshot() const {
        return std::tuple(player.gold, player.cargo, player.cargoCost, player.buyLog.size(),
                          player.xpRaw, market.stock, market.devFund);
    }

    // Makes the good's mid price in lisboa exactly this at the present stock.
    void FixPrice(const GoodDef& good, float price) {
        market.taste[good] *= price / Price(sim, lisboa, good);
    }
};

TEST_F(Trade, GoodsBoughtInOnePortSellInAnother) {
    const float stock = market.stock[salt];
    ASSERT_EQ(Buy(sim, player, "salt", 100), std::nullopt);
    const int paid = 6000 - player.gold;
    EXPECT_EQ(player.Cargo("salt"), 100);
    EXPECT_EQ(player.cargoCost, paid);
    EXPECT_EQ(market.stock[salt], stock - 100);
    EXPECT_DOUBLE_EQ(market.devFund, paid * 0.01);
    EXPECT_GT(player.Sk(Skill::Haggling), 0.1f);

    world.Dock(player, "londres");
    const PortState& london = State(sim, world.PortOf("londres"));
    const float londonStock = london.stock[salt];
    ASSERT_EQ(Sell(sim, player, "salt", 9999), std::nullopt);
    EXPECT_TRUE(player.cargo.empty());
    EXPECT_EQ(london.stock[salt], londonStock + 100);
    EXPECT_EQ(player.gold, 6000 - paid + player.revenue);
    EXPECT_GT(player.revenue, 0);
}

TEST_F(Trade, LargeOrdersMoveThePriceAgainstThemselves) {
    player.skills.v.fill(0);
    market.stock[salt] = Equil(sim, lisboa, salt);
    FixPrice(salt, 10);
    ASSERT_EQ(Buy(sim, player, "salt", 240), std::nullopt);
    // Twelve lots of 20, each at 10.6 a unit (the price and its spread) times the stock factor
    // (stock / 1120)^-0.45 at what the earlier lots left: 212, 214, 216 ... 234 gold.
    EXPECT_NEAR(6000 - player.gold, 2676, 1);
    EXPECT_GT(6000 - player.gold, 240 * 10.6) << "a large order pays more than the quoted price";
}

// A purchase cut short says how much it bought, for how much, and what stopped it.
TEST_F(Trade, PurchaseStopsAtThePurseAndAtTheHold) {
    player.gold = 100;
    ASSERT_EQ(Buy(sim, player, "salt", 9999), std::nullopt);
    EXPECT_GE(player.gold, 0);
    EXPECT_LE(player.gold, BuyPrice(sim, player, lisboa, salt));
    EXPECT_THAT(
        world.TakeNotices(seat),
        testing::ElementsAre(Format("Bought {0} salt for {1} gold: not enough gold for more.",
                                    player.Cargo("salt"), 100 - player.gold)));

    player.gold = 1'000'000;
    const int hold = Hold(player);
    const int before = player.CargoUsed();
    ASSERT_EQ(Buy(sim, player, "fish", 9999), std::nullopt);
    EXPECT_EQ(player.CargoUsed(), hold);
    EXPECT_THAT(world.TakeNotices(seat),
                testing::ElementsAre(
                    testing::AllOf(HasSubstr(Format("Bought {0} fish for {1} gold", hold - before,
                                                    1'000'000 - player.gold)),
                                   testing::EndsWith(": the hold is full."))));

    player.cargo.clear();
    // A good of which the port sells one captain less than his hold takes.
    const auto scarce = std::ranges::find_if(Assortment(sim, lisboa), [&](const GoodDef* good) {
        const int limit = MaxBuy(sim, player, lisboa, *good);
        return limit >= 1 && limit < Hold(player);
    });
    ASSERT_NE(scarce, Assortment(sim, lisboa).end());
    const GoodDef& good = **scarce;
    const int limit = MaxBuy(sim, player, lisboa, good);
    ASSERT_EQ(Buy(sim, player, good.id, limit + 1), std::nullopt);
    EXPECT_EQ(player.Cargo(good.id), limit);
    EXPECT_THAT(world.TakeNotices(seat),
                testing::ElementsAre(HasSubstr(": the port limits what one captain can buy.")));
    ASSERT_EQ(Buy(sim, player, "fish", 1), std::nullopt);
    EXPECT_THAT(world.TakeNotices(seat), testing::IsEmpty()) << "a whole purchase goes unsaid";
}

TEST_F(Trade, RefusedPurchaseChangesNothing) {
    const auto expectRefusal = [&](const char* good, int qty, const std::string& text) {
        const auto before = Snapshot();
        EXPECT_EQ(Buy(sim, player, good, qty), text);
        EXPECT_TRUE(Snapshot() == before) << text;
    };
    const std::string soldOut = "The port no longer sells this good in such quantity.";
    expectRefusal("moonshine", 1, "Unknown good.");
    expectRefusal("wine", 1, lisboa.name + " does not sell Wine.");
    expectRefusal("crown_bullion", 1, lisboa.name + " does not sell Crown Investment Bullion.");
    expectRefusal("cork", 1, soldOut);  // opens at level 2
    expectRefusal("salt", -5, soldOut);
    player.gold = 3;
    expectRefusal("salt", 1, "Not enough gold.");
    player.cargo["wine"] = Hold(player);
    expectRefusal("salt", 1, "The hold is full.");
    player.fineUntil["portuguese"] = 10;
    expectRefusal("salt", 1, "Port closed: Attack penalty: the port is closed to you");
    player.dockedPort.clear();
    expectRefusal("salt", 1, "You are not in port.");
}

TEST_F(Trade, RefusedSaleChangesNothing) {
    player.cargo = {{"salt", 5}, {"wine", 5}, {"crown_bullion", 1}, {"moonshine", 1}};
    const auto expectRefusal = [&](const char* good, int qty, const std::string& text) {
        const auto before = Snapshot();
        EXPECT_EQ(Sell(sim, player, good, qty), text);
        EXPECT_TRUE(Snapshot() == before) << text;
    };
    expectRefusal("fish", 1, "There is no such good in the hold.");
    expectRefusal("wine", -1, "There is no such good in the hold.");
    expectRefusal("moonshine", 1, "Unknown good.");
    expectRefusal("crown_bullion", 1,
                  "Crown bullion is not sold at the market: invest it in a friendly port.");
    expectRefusal(
        "salt", 1,
        "Port exports this good: " + lisboa.name + " sells salt itself and does not buy it.");

    const ScopedValue sellOnce(SellOnce, true);
    market.stock[wine] = 2 * Equil(sim, lisboa, wine);
    expectRefusal("wine", 1, "The merchants here have more wine than they can sell.");

    player.dress = Dress::Eastern;
    world.Dock(player, "constantinopla");
    expectRefusal("wine", 1, "The merchants here do not trade in wine.");
}

TEST_F(Trade, BotsMaySellBackButGetAThirdAndGoldSaturates) {
    Captain& trader = *world.AddTrader("lisboa");
    trader.cargo = {{"salt", 10}, {"silk", 10}};
    ASSERT_EQ(Sell(sim, trader, "salt", 10), std::nullopt);
    EXPECT_EQ(trader.gold, 5000 + 10 * 5);

    trader.gold = INT_MAX - 1;
    ASSERT_EQ(Sell(sim, trader, "silk", 10), std::nullopt);
    EXPECT_EQ(trader.gold, INT_MAX);
}

TEST_F(Trade, QuotedPricesFollowStandingAndOnlineTheServer) {
    player.skills.v.fill(0);
    FixPrice(wine, 1000);
    const std::tuple<float, int, int> byStanding[] = {
        {0, 1060, 940}, {-50, 1145, 902}, {90, 954, 987}};
    for (const auto& [standing, buy, sell] : byStanding) {
        player.rep["portuguese"] = standing;
        EXPECT_EQ(BuyPrice(sim, player, lisboa, wine), buy);
        EXPECT_EQ(SellPrice(sim, player, lisboa, wine), sell);
    }
    FixPrice(wine, 0.3f);
    EXPECT_EQ(SellPrice(sim, player, lisboa, wine), 1);
    EXPECT_TRUE(HasPrices(sim, lisboa));

    // Online, a port has no prices to show until the server has quoted it.
    sim.online = true;
    EXPECT_FALSE(HasPrices(sim, lisboa));
    sim.quote = {"lisboa", {{"wine", {.buy = 77, .sell = 55}}}};
    EXPECT_TRUE(HasPrices(sim, lisboa));
    EXPECT_EQ(BuyPrice(sim, player, lisboa, wine), 77);
    EXPECT_EQ(SellPrice(sim, player, lisboa, wine), 55);
    const PortData& ceuta = world.PortOf("ceuta");
    EXPECT_FALSE(HasPrices(sim, ceuta));
    EXPECT_NE(BuyPrice(sim, player, ceuta, wine), 77);
}

TEST_F(Trade, LimitRemembersPurchasesUntilThePortRestocks) {
    market.stock[salt] = 1000;
    EXPECT_EQ(MaxBuy(sim, player, lisboa, salt), 800);
    LogBuy(sim, player, lisboa, salt, 800);
    EXPECT_EQ(MaxBuy(sim, player, lisboa, salt), 200);
    sim.clock.totalDays += RestockDays / 2;
    EXPECT_EQ(MaxBuy(sim, player, lisboa, salt), 400);
    sim.clock.totalDays += RestockDays / 2;
    EXPECT_EQ(MaxBuy(sim, player, lisboa, salt), 800);

    Captain& trader = *world.AddTrader("lisboa");
    EXPECT_GT(MaxBuy(sim, trader, lisboa, G("silver")), 0);
    trader.botTier = 0;
    EXPECT_EQ(MaxBuy(sim, trader, lisboa, G("silver")), 0);
}

TEST_F(Trade, TradersPlanWithWhatOthersFound) {
    const ScopedValue statistics(AvailStat, true);
    const Captain& trader = *world.AddTrader("lisboa");
    EXPECT_EQ(PlanBuy(sim, trader, lisboa, salt), 112);
    AvailRecord(sim, trader, lisboa, salt, 0);
    EXPECT_EQ(PlanBuy(sim, trader, lisboa, salt), 98);
    sim.clock.totalDays += AvailDecay;
    EXPECT_EQ(PlanBuy(sim, trader, lisboa, salt), 105);
}

TEST_F(Trade, TaxModelTakesFromThePriceAndThenFromTheProfit) {
    const ScopedValue taxes(TaxModel, true);
    const ScopedValue flat(DealFlat, true);
    player.cargo["wine"] = 20;
    player.cargoCost = 20 * 60;
    FixPrice(wine, 125.01f);
    EXPECT_EQ(SellPrice(sim, player, lisboa, wine), 92);

    ASSERT_EQ(Sell(sim, player, "wine", 10), std::nullopt);
    EXPECT_EQ(player.gold, 6000 + 920);
    EXPECT_EQ(player.cargoCost, 600);
    EXPECT_DOUBLE_EQ(sim.NationTreasury["portuguese"], 4);
    EXPECT_DOUBLE_EQ(market.devFund, 12.5);

    const ScopedValue byNation(TaxByNation, true);
    player.culture = "english";
    EXPECT_EQ(TaxFor(sim, player, lisboa), TaxNeutral);
    sim.inflation.flagOf["lisboa"] = {"english"};
    EXPECT_EQ(TaxFor(sim, player, lisboa), TaxNational);
}

TEST_F(Trade, StepStockFallsWithPurchasesAndRecovers) {
    const ScopedValue steps(StepStock, true);
    const GoodDef& silver = G("silver");
    player.gold = 1'000'000;
    const float price = Price(sim, lisboa, silver);
    ASSERT_EQ(Buy(sim, player, "silver", 200), std::nullopt);
    const float level = 5 - player.Cargo("silver") / (0.14f * Equil(sim, lisboa, silver));
    EXPECT_FLOAT_EQ(market.lv[silver], level);
    EXPECT_GT(Price(sim, lisboa, silver), price);

    RegressPorts(sim, StepRecoverDays);
    EXPECT_FLOAT_EQ(market.lv[silver], level + 1);
    EXPECT_FLOAT_EQ(LvF(2.99995f), 0.92f);
}

TEST_F(Trade, LedgersCountFreeTradersAndTheReportShowsThem) {
    Captain& trader = *world.AddTrader("lisboa");
    ASSERT_EQ(Buy(sim, player, "salt", 7), std::nullopt);
    ASSERT_EQ(Buy(sim, trader, "salt", 30), std::nullopt);
    const int paid = 5000 - trader.gold;
    world.Dock(player, "londres");
    world.Dock(trader, "londres");
    ASSERT_EQ(Sell(sim, player, "salt", 7), std::nullopt);
    ASSERT_EQ(Sell(sim, trader, "salt", 30), std::nullopt);

    const Ledgers& ledgers = sim.ledgers;
    EXPECT_EQ(ledgers.LedSpend[2][GoodDef::Common], paid);
    EXPECT_EQ(ledgers.LedEarn[2][GoodDef::Common], trader.revenue);
    EXPECT_EQ(ledgers.tcGood[salt].sold, 37);
    EXPECT_THAT(ledgers.SaleUnits, testing::ElementsAre(0, 0, 30, 0, 0, 0));

    const std::string report = TradeStat(sim);
    EXPECT_THAT(report, HasSubstr("\n  lisboa>londres|salt 30 100.0%\n"));
    EXPECT_THAT(report, HasSubstr("\n  salt         k0 t0 base   15 | bought       37 @"));
    EXPECT_THAT(report, HasSubstr("\n  wine (45) -> Central Mediterranean ["));
    EXPECT_THAT(report, testing::Not(HasSubstr("\n  salt (15) -> ")));
    EXPECT_EQ(StepReport(sim),
              "stock levels (0..5): rare avg 5.00 (below 2: 0%, avail 1.20 of "
              "norm), unique avg 5.00 (below 2: 0%, avail 1.20 of norm)");
}

}  // namespace
}  // namespace Korvane
