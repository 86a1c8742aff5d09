/*
 * Tests travel along precomputed lanes between ports, from building the net and joining it from
 * open water to keeping it in a cache file. FourPorts is the sea that most cases start from,
 * adding land or ports or moving a dock. Lanes may still be building when a chart is returned, so
 * the cache test calls AwaitBuild before it reads the file or the status.
 */
#include "core/files.h"
#include "core/text.h"
#include "navigation/lane_routing.h"
#include "navigation/small_sea.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::HasSubstr;

// Two ports in sight of each other on each side of a wall.
SmallSea FourPorts() {
    // The wall ends at row 170, so a and b can still reach c and d by the long way round.
    return SmallSea()
        .Fill({150, 0}, {152, 170})
        .Port("a", 20, 20)
        .Port("b", 120, 20)
        .Port("c", 180, 20)
        .Port("d", 280, 20);
}

// Writes the assets that LoadChart reads, the grid as one byte a cell in the order of sea.cells.
// An empty ring table is valid and means no rings.
void WriteAssets(const Path& folder, const SmallSea& sea) {
    const auto record = [](const PortData& port) {
        return R"({"id":")" + port.id + R"(","dockX":)" + std::to_string(port.dockX) +
               R"(,"dockY":)" + std::to_string(port.dockY) + "}";
    };
    WriteFileAtomic(folder / "ports.json", R"({"ports":[)" + Join(sea.ports, ",", record) + "]}");
    WriteFileAtomic(folder / "nav_grid.bin", std::string(sea.cells.begin(), sea.cells.end()));
    WriteFileAtomic(folder / "island_rings.txt", "");
}

TEST(Lanes, DocksInClearSightGetALaneMeasuredFromTheDock) {
    const auto chart = FourPorts().BuildWithLanes();
    const auto& lanes = chart->lanes.EdgesOf(0);
    const auto toB = std::ranges::find(lanes, 1, &LaneNet::Edge::b);

    ASSERT_NE(toB, lanes.end());
    // Exactly two points: the lane starts on the dock itself and needs no bend. Its 100 columns
    // come to 995 km, so a column is close to 10 km on this row.
    EXPECT_THAT(toB->pts, testing::ElementsAre(SmallSea::At(20, 20), SmallSea::At(120, 20)));
    EXPECT_NEAR(toB->km, 995, 2);
}

TEST(Lanes, PortFarInlandIsLeftUnreachable) {
    const auto chart = FourPorts().Port("inland", -100, 20).BuildWithLanes();

    EXPECT_TRUE(chart->lanes.EdgesOf(4).empty());
    EXPECT_EQ(chart->lanes.Dijkstra(0).km[4], Unreachable);
    EXPECT_FALSE(Lanes::Route(*chart, SmallSea::At(20, 20), SmallSea::At(-100, 20)));
}

TEST(Lanes, RouteFromTheOpenSeaKeepsItsFirstLegOffTheLand) {
    // The start lies in a pocket that opens away from the goal.
    const auto chart = FourPorts()
                           .Fill({60, 60}, {80, 61})
                           .Fill({79, 60}, {80, 80})
                           .Fill({60, 79}, {80, 80})
                           .BuildWithLanes();
    const Vec2 start = SmallSea::At(76, 70);
    const Vec2 goal = SmallSea::At(270, 60);
    const Lanes::LaneRoute found = Lanes::Route(*chart, start, goal).value();

    // The route leaves out the start, so it is put back to have the first leg checked too. A
    // straight line east from column 76 would hit the pocket's wall at 79.
    EXPECT_TRUE(StaysAtSea(chart->grid, Nav::StartingAt(start, found.route)));
    EXPECT_EQ(found.route.back(), goal);
    EXPECT_THAT(found.info, HasSubstr("km, corridor: entry "));
    EXPECT_FALSE(Lanes::Route(*FourPorts().Build(), start, goal)) << "before the lanes are ready";
}

TEST(Lanes, CrossingGivesBothWaysAlongTheLane) {
    const auto chart = SmallSea().Port("a", 200, 20).Port("b", 280, 20).BuildWithLanes();
    const Vec2 south = SmallSea::At(260, 10);
    const Vec2 north = SmallSea::At(260, 40);
    const auto hits = Lanes::Crossings(chart->lanes, south, north, 1000, 12);

    ASSERT_EQ(hits.size(), 1U);
    // The distance runs from the south point, not from a port: ten rows up to the lane make 100.2
    // km. That is why a reach of 90 finds nothing below.
    EXPECT_NEAR(hits[0].alongKm, 100.2f, 0.1f);
    const auto ways = hits[0].Ways();
    EXPECT_EQ(ways[0].node, 1);
    EXPECT_THAT(ways[0].points, testing::ElementsAre(hits[0].pt, SmallSea::At(280, 20)));
    EXPECT_THAT(ways[1].points, testing::ElementsAre(hits[0].pt, SmallSea::At(200, 20)));
    EXPECT_TRUE(Lanes::Crossings(chart->lanes, south, north, 90, 12).empty());
}

TEST(LaneCache, IsUsedWhenItFitsAndRebuiltWhenItDoesNot) {
    const TempFolder assets;
    const TempFolder data;
    const Path cache = data / LaneFileName;
    const auto load = [&] { return LoadChart(assets.Root(), {.dataFolder = data.Root()}); };
    WriteAssets(assets.Root(), FourPorts());
    load()->lanes.AwaitBuild();
    const std::string sound = ReadFile(cache);
    EXPECT_TRUE(load()->lanes.Ready()) << "at once, from the cache";

    // In turn: a file cut in half, JSON of the wrong shape, an edge to node 77 of 4, a negative
    // length, and the ports in another order.
    const std::string damages[] = {
        sound.substr(0, sound.size() / 2), "[]", Replace(sound, "\"b\":1,", "\"b\":77,"),
        Replace(sound, "\"km\":", "\"km\":-"), Replace(sound, "a,b,c,d", "a,b,d,c")};
    for (const std::string& damaged : damages) {
        // A pattern that is no longer in the file would leave it undamaged, and the case would
        // prove nothing.
        ASSERT_NE(damaged, sound);
        WriteFileAtomic(cache, damaged);
        const auto chart = load();
        chart->lanes.AwaitBuild();
        EXPECT_THAT(chart->lanes.Status(), HasSubstr("corridors: 4 nodes"));
        // The rebuild must give the same bytes again, so the result of a build may not depend on
        // timing.
        EXPECT_EQ(ReadFile(cache), sound);
    }
}

TEST(LaneCache, StampNoticesOneCellOrAMovedDock) {
    const auto stamp = [](const SmallSea& sea) {
        const auto chart = sea.Build();
        return LaneStamp(chart->grid, HubsOf(chart->ports));
    };
    SmallSea moved = FourPorts();
    moved.ports[2].dockY += 1;

    EXPECT_NE(stamp(FourPorts()), stamp(FourPorts().Fill({5, 5}, {5, 5})));
    EXPECT_NE(stamp(FourPorts()), stamp(moved));
}

TEST(LoadChart, NamesTheFileThatIsDamaged) {
    for (const char* file : {"ports.json", "nav_grid.bin"}) {
        const TempFolder assets;
        WriteAssets(assets.Root(), FourPorts());
        WriteFileAtomic(assets / file, "{");
        EXPECT_THAT([&] { LoadChart(assets.Root()); },
                    testing::ThrowsMessage<FileError>(HasSubstr(file)));
    }
}

}  // namespace
}  // namespace Korvane
