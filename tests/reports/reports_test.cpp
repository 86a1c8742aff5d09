#include "core/scope.h"
#include "navigation/chart.h"
#include "reports/economy_batch.h"
#include "reports/named_reports.h"
#include "reports/sandbox.h"
#include "reports/sea_studies.h"
#include "reports/sim_bench.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/lane_prices.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Reports, EachOnePrintsFiniteFigures) {
    for (const std::string& name : ReportNames()) {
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

TEST(Reports, TheAssortmentAndTheLanesAreAsDesigned) {
    EXPECT_THAT(NamedReport("assortment", {}), HasSubstr("per port 0/1/2/3+: 0/38/46/17;"));
    const Sandbox world;
    for (const PortData& port : world.sim.ports) {
        EXPECT_GE(LaneKm(world.sim, world.PortOf("lisboa"), port), 0) << port.id;
    }
}

TEST(Reports, TheLaneTablesAreShownOnlyWhenPricesGoByThem) {
    const Sandbox world;
    ASSERT_TRUE(world.sim.chart->lanes.Ready());
    EXPECT_EQ(LaneDiag(world.sim), "");
    const ScopedValue byLanes(LanePrice, PriceDistance::LaneByPathDanger);
    EXPECT_THAT(LaneDiag(world.sim), HasSubstr("\n  path lisboa -> calicut: lane "));
}

TEST(Reports, ABatchRepeatsButForItsComputationTime) {
    const auto run = [](int seed) {
        const std::string text = RunBatch(10, 20, seed);
        return text.substr(text.find('\n'));
    };
    const std::string first = run(1);
    EXPECT_THAT(first, HasSubstr("average profit/voyage"));
    EXPECT_EQ(run(1), first);
    EXPECT_NE(run(2), first);
}

TEST(Reports, NoBotsGiveZeros) {
    EXPECT_THAT(RunBatch(1, 0, SimSeed), HasSubstr("bots' gold: 0 per bot"));
    EXPECT_THAT(SimBench({0}, 0, SimSeed), HasSubstr("= 0.00 us/bot = 0.00 us/ship"));
}

}  // namespace
}  // namespace Korvane
