/*
 * Checks the discoveries catalogue twice: first the packaged one, held against the baked chart and
 * the sighting points, then a small text written here, whose faulty lines must be reported while
 * the sound ones stay. Both tests work on the one catalogue that the loading functions fill, so
 * the second has to put the packaged one back when it ends.
 */
#include "core/scope.h"
#include "navigation/chart.h"
#include "quests/discoveries_catalog.h"
#include "quests/discovery_points.h"
#include "support/baked_chart.h"

#include <gmock/gmock.h>

#include <tuple>

namespace Korvane::DiscoveriesCatalog {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

TEST(Catalog, ThePackagedOneIsSoundAndServesTheWholeLadder) {
    ASSERT_TRUE(LoadDefault());
    EXPECT_THAT(Errors(), testing::IsEmpty());
    for (const DiscoveryDef& entry : All()) {
        EXPECT_FALSE(BakedChart()->grid.IsBlocked(entry.x, entry.y)) << entry.ToString();
        EXPECT_FALSE(entry.cardEn.empty()) << entry.id;
        EXPECT_TRUE(entry.rank != DiscRank::SSS || entry.IsSea()) << "no board offers " << entry.id;
        for (const DiscStep& step : entry.steps) {
            EXPECT_TRUE(BakedChart()->ports.Find(step.port)) << entry.id;
        }
    }
    for (const Discovery::Point& point : Discovery::Points()) {
        const auto water = BakedChart()->finder.SnapWorld(point.At());
        EXPECT_LT(Length(water.value() - point.At()), point.radius) << point.id;
    }
    for (const auto& [rank, needed] :
         {std::pair{DiscRank::A, 3}, {DiscRank::S, 6}, {DiscRank::SS, 2}, {DiscRank::SSS, 1}}) {
        EXPECT_GE(ByRank(rank).size(), needed);
    }
}

TEST(Catalog, BadLinesAndBrokenRulesAreReportedAndTheRestIsKept) {
    // The text below takes the place of the packaged catalogue, which is loaded again however this
    // test is left.
    const AtScopeExit restore(LoadDefault);
    LoadText(
        "\xEF\xBB\xBF# a comment\r\n"
        "S|early|1|Port|goa|||t\n"
        "D|whale|animals|B|0|Sea|India||1000|400|600|11-2|Whale|w|c\r\n"
        "D|whale|Animals|B|0|Sea|India||1|1|1||Again|w|c\n"
        "D|odd|Plants|B|0|Sea|India||1|1|1||Odd|w|c\n"
        "D|short\n"
        "D|city|Art|SS|QuestChain|Inland|India||||||City|w|c\n"
        "S|city|3|Landing|goa|5|5|t\n"
        "S|city|1|Rumor|diu|||t\n",
        "test");
    EXPECT_THAT(
        Errors(),
        ElementsAre("line 2: step for unknown id early", "line 4: duplicate id whale",
                    StartsWith("line 5: "), "line 6: D needs 15 fields, got 2",
                    "city: chain length 2, rank SS needs 3", "city: step numbers must be 1..2"));
    EXPECT_THAT(ByPort("diu"), ElementsAre(Get("city")));
    // The landing is at (5, 5), so (8, 9) lies 3 and 4 away, a distance of exactly 5: the edge of
    // the radius still counts.
    EXPECT_TRUE(AtFinalPoint(*Get("city"), 8, 9, 5));
    EXPECT_THAT(RegionTable(),
                testing::HasSubstr("| India | 2 | 0 | 1 | 0 | 1 | 0 | 1 | 0 | 0 | 1 "));

    // The whale is at (1000, 400) with a radius of 600, so x = 400 is just in reach and 399 is
    // not. Its months 11-2 run over the new year: January is in season, June is not.
    for (const auto& [x, month, found] :
         {std::tuple{400.0f, 1, true}, {399.0f, 1, false}, {1000.0f, 6, false}}) {
        Entries near;
        SeaDirectNear(x, 400, month, near);
        EXPECT_EQ(near.size(), found) << x;
    }
    EXPECT_FALSE(LoadFile("no/such/file"));
    EXPECT_FALSE(Loaded());
}

}  // namespace
}  // namespace Korvane::DiscoveriesCatalog
