/*
 * Runs the reports on small worlds and checks their text, and checks that the runs leave those
 * worlds in order. A Sandbox owns a world of its own, which is handed to the report functions,
 * while NamedReport needs only a name and options. Where prices depend on the global LanePrice,
 * ScopedValue switches it for the rest of a test. The batch tests go further and compare the
 * world's markets and ledgers before and after.
 */
#include "core/scope.h"
#include "core/text.h"
#include "navigation/chart.h"
#include "reports/economy_batch.h"
#include "reports/named_reports.h"
#include "reports/price_audits.h"
#include "reports/sandbox.h"
#include "reports/sea_studies.h"
#include "reports/self_test.h"
#include "reports/sim_bench.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/lane_prices.h"
#include "simulation/core/port_state.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/shipping_statistics.h"
#include "simulation/shipping/voyage_report.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Reports, EachOnePrintsFiniteFigures) {
    for (const std::string& name : ReportNames()) {
        // A fifth of a day and one ship class keep each report short. So little data also brings
        // out divisions by zero, which would print as NaN or Infinity.
        const std::string text = NamedReport(name, {.days = 0.2, .classes = {"caravel"}});
        EXPECT_GT(text.size(), 50) << name;
        EXPECT_THAT(text, Not(testing::ContainsRegex("NaN|Infinity|∞"))) << name;
    }
}

TEST(Reports, FundsNameTheRichestPortsAndTheNationsMoney) {
    const std::string text = NamedReport("funds", {.days = 0.2});
    EXPECT_THAT(text,
                testing::ContainsRegex("\nlargest funds: ([a-z_]+=[0-9]+ ){10}\\| min [0-9]+\n"));
    EXPECT_THAT(text, HasSubstr("\ninflation: portTotal median "));
}

TEST(Reports, TheStockLevelsOfRareAndUniqueGoodsAreAReport) {
    EXPECT_THAT(
        NamedReport("stock-levels", {.days = 0.2}),
        testing::MatchesRegex("stock levels \\(0\\.\\.5\\): rare avg [0-5]\\.[0-9]{2} \\(below 2: "
                              "[0-9]+%, avail [01]\\.[0-9]{2} of norm\\), unique avg .*\n"));
}

TEST(Reports, TheAssortmentAndTheLanesAreAsDesigned) {
    EXPECT_THAT(NamedReport("assortment", {}), HasSubstr("per port 0/1/2/3+: 0/38/46/17;"));
    const Sandbox world;
    for (const PortData& port : world.sim.ports) {
        // The starting port is among them, so the distance from lisboa to itself must not be
        // negative either.
        EXPECT_GE(LaneKm(world.sim, world.PortOf("lisboa"), port), 0) << port.id;
    }
}

TEST(Reports, TheLaneTablesAreShownOnlyWhenPricesGoByThem) {
    const Sandbox world;
    ASSERT_TRUE(world.sim.chart->lanes.Ready());
    // The table has to be absent under the default setting, so this check comes before the switch.
    EXPECT_EQ(LaneDiag(world.sim), "");
    const ScopedValue byLanes(LanePrice, PriceDistance::LaneByPathDanger);
    EXPECT_THAT(LaneDiag(world.sim), HasSubstr("\n  path lisboa -> calicut: lane "));
}

// The most regions that any pair of the report crosses on its way.
std::size_t MostRegionsOfAPair(const WorldSim& sim) {
    const std::string text = PricePairs(sim);
    // The search must succeed: a missing PAIRS heading would make substr throw, and the test would
    // fail there.
    const std::string_view pairs = std::string_view(text).substr(text.find("\nPAIRS "));
    std::size_t most = 0;
    for (const std::string_view line : SplitNonEmpty(pairs, '\n')) {
        if (line.starts_with("PAIRS ")) continue;
        // The last comma field holds the regions joined by '>', so "a>b>c" counts as 3.
        most = std::max<std::size_t>(most, Split(Split(line, ',').back(), '>').size());
    }
    return most;
}

TEST(Reports, APairCrossesTheRegionsOfItsLanesOnlyWherePricesFollowThem) {
    const Sandbox world;
    ASSERT_TRUE(world.sim.chart->lanes.Ready());
    EXPECT_EQ(MostRegionsOfAPair(world.sim), 2u) << "the maker's region, then the buyer's";
    const ScopedValue byLanes(LanePrice, PriceDistance::LaneByPathDanger);
    EXPECT_GT(MostRegionsOfAPair(world.sim), 2u);
}

TEST(Reports, ABatchRepeatsButForItsComputationTime) {
    const auto run = [](int seed) {
        Sandbox world(seed);
        const std::string text = RunBatch(world.sim, 10, 20);
        // Cuts off the first line, which carries the computation time and differs from run to run.
        return text.substr(text.find('\n'));
    };
    const std::string first = run(1);
    EXPECT_THAT(first, HasSubstr("average profit/voyage"));
    EXPECT_EQ(run(1), first);
    EXPECT_NE(run(2), first);
}

// The batch trades on fresh markets of the world that it is given, and puts the world's own back,
// also after a run that fails. Its trades stay in the world's ledgers, so a second batch adds to
// the first, while the counters that its report prints start again.
TEST(Reports, ABatchGivesTheWorldItsMarketsBackAndAddsToItsLedgers) {
    Sandbox world;
    WorldSim& sim = world.sim;
    const PortData& lisboa = world.PortOf("lisboa");
    const GoodDef& salt = *Eco::Good("salt");
    // The reference is kept for the whole test. Comparing its address later shows that the very
    // same market came back, not an equal copy.
    PortState& market = State(sim, lisboa);
    market.stock[salt] = 1234;
    AddInbound(sim, lisboa, salt, 7);
    sim.shipping->unreachable.insert("lisboa>nowhere");
    const auto expectTheWorldsOwn = [&](std::string_view after) {
        SCOPED_TRACE(after);
        // Fails if markets opened during a run were left behind, as only lisboa has been touched
        // so far.
        ASSERT_EQ(sim.states.size(), 1u);
        EXPECT_EQ(&State(sim, lisboa), &market);
        EXPECT_EQ(market.stock[salt], 1234);
        EXPECT_EQ(Inbound(sim, lisboa, salt), 7);
        EXPECT_TRUE(sim.shipping->unreachable.contains("lisboa>nowhere"));
        EXPECT_EQ(sim.batchDays, -1);
    };

    try {
        // Lives only inside the try block, so the throw destroys it and the world's own markets
        // must be back before the catch ends.
        const FreshMarkets fresh(sim);
        EXPECT_EQ(Inbound(sim, lisboa, salt), 0);
        EXPECT_NE(State(sim, lisboa).stock[salt], 1234);
        EXPECT_EQ(Days(sim), 0);
        throw std::runtime_error("the report cannot be written");
    } catch (const std::runtime_error&) {
    }
    expectTheWorldsOwn("a failed run");

    // Sums purchases over all goods, as the bots may trade in any of them.
    const auto bought = [&sim] {
        double units = 0;
        for (int good = 0; good < Eco::GoodCount; ++good) {
            units += sim.ledgers.tcGood[good].bought;
        }
        return units;
    };
    (void)RunBatch(sim, 3, 10);
    expectTheWorldsOwn("a batch");
    const double once = bought();
    EXPECT_GT(once, 0);
    // These figures belong to the world and must not take up what the bots earned or lost.
    EXPECT_EQ(std::tie(sim.ledgers.botFame, sim.ledgers.duesTotal), std::tuple(0, 0));
    EXPECT_EQ(sim.shipping->stats.lossValue, 0);
    EXPECT_TRUE(sim.Captains.empty()) << "the bots are in no list of the world";
    (void)RunBatch(sim, 3, 10);
    EXPECT_GT(bought(), once);
}

TEST(Reports, NoBotsGiveZeros) {
    Sandbox world;
    // With no bots or ships the averages have nothing to divide by, and must print as zero.
    EXPECT_THAT(RunBatch(world.sim, 1, 0), HasSubstr("bots' gold: 0 per bot"));
    EXPECT_THAT(SimBench({0}, 0, SimSeed), HasSubstr("= 0.00 us/bot = 0.00 us/ship"));
}

TEST(SelfTests, EveryRuleAndEveryLawOfTheCrownHolds) {
    const TestRun rules = SelfTest(SimSeed);
    // The count is checked along with the text, so a rule that silently drops out fails the test
    // too.
    EXPECT_EQ(rules.ok, 37) << rules.text;
    EXPECT_EQ(rules.text, "[SELFTEST] OK 37, failures 0\n");
    // A Spanish and an English trader sail in this world, so the two checks of lawful targets
    // count.
    const TestRun crown = CrownSelfTest(SimSeed);
    EXPECT_EQ(crown.ok, 21) << crown.text;
    EXPECT_EQ(crown.text, "[CROWN TEST] 21 ok, 0 failed\n");
}

TEST(Reports, AVoyageIsFiledUnderItsKindOfShipAndAloneIsItsOwnPercentile) {
    Sandbox world;
    Captain pirate = TestCaptain("p", {"galleass"});
    pirate.isPirate = true;
    // With a single voyage of 12 days both day figures in the row are 12.0.
    pirate.voyDays = 12;
    pirate.voyDist = 900;
    RecordVoyage(world.sim, pirate);
    Captain navy = TestCaptain("n", {"galleon"});
    navy.isNavy = true;
    navy.voyDays = 5;
    RecordVoyage(world.sim, navy);
    const std::string text = VoyReport(world.sim);
    EXPECT_THAT(text, HasSubstr("\npirate oared galleass | 1 | 900 | 12.0/12.0 | "));
    EXPECT_THAT(text, Not(HasSubstr("galleon"))) << "a navy's voyages are not a trader's";
}

}  // namespace
}  // namespace Korvane
