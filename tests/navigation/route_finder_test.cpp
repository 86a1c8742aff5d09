/*
 * Checks the route search from the bottom up: the cell grid, the heap, distances and line scans,
 * then whole routes, their caches and the pool of search contexts. The route tests build a small
 * made-up sea, ask its finder for a way from West, and measure the answer in kilometres or walk it
 * with StaysAtSea. West is put back in front for this, because RouteWorld leaves the start out of
 * its route. What the caches did is read from the text of Stat and Info, so that wording is tested
 * too.
 */
#include "navigation/route_finder.h"

#include "core/log.h"
#include "core/tasks.h"
#include "navigation/context_pool.h"
#include "navigation/search_heap.h"
#include "navigation/small_sea.h"
#include "navigation/work_clock.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Korvane {
namespace {

using testing::HasSubstr;

// A wall from the south shore, open only at its north end.
SmallSea Walled() {
    // The wall is three cells thick and ends at row 170, which leaves rows 171 to 199 open.
    return SmallSea().Fill({150, 0}, {152, 170});
}

const Vec2 West = SmallSea::At(100, 20);
// The sea's column 250 is grid column 0, so the way from West to East crosses the seam.
const Vec2 East = SmallSea::At(280, 20);

TEST(WorldMap, WrapsEastWestAndEndsAtThePoles) {
    std::vector<std::uint8_t> cells(WorldMap::CellCount);
    cells[WorldMap::IndexOf({3999, 0})] = 2;
    cells[WorldMap::IndexOf({0, 1888})] = 1;
    const WorldMap grid = WorldMap::FromBytes(cells).value();

    // At ten units a cell, x = -5 wraps to 39995 in column 3999, and x = 40000 below wraps to
    // column 0.
    EXPECT_TRUE(grid.IsBlocked(-5, 5));
    EXPECT_EQ(grid.ClassAt(40000, 18889.9f), CellClass::Shallow);
    EXPECT_FALSE(grid.IsBlocked(40000, 18889.9f));
    // Row 0 holds class 0 at this column, so Impassable has to come from a check of the bounds.
    // Cutting -0.001 down to row 0 would miss it, and 18890 is the first y past row 1888.
    for (const Vec2& outside :
         {Vec2(5, -0.001f), Vec2(5, 18890), Vec2(NotSet, 5), Vec2(5, NotSet)}) {
        EXPECT_EQ(grid.ClassAt(outside.x, outside.y), CellClass::Impassable);
    }
}

TEST(WorldMap, GridOfTheWrongSizeIsRefused) {
    const Log::Capture log;
    EXPECT_FALSE(WorldMap::FromBytes(std::vector<std::uint8_t>(12)));
    EXPECT_EQ(log.CountContaining("nav_grid: expected 7556000 bytes, got 12"), 1);
}

TEST(SearchHeap, EqualEntriesComeOutInAFixedOrder) {
    Nav::Heap heap;
    for (int index = 0; index < 4; ++index) {
        heap.Push({1.0f, index});
    }
    heap.Push({0.5f, 9});
    std::vector<int> order;
    while (!heap.Empty()) {
        order.push_back(heap.Pop().index);
    }
    // This is the order of a binary heap that moves an entry only for a strictly smaller key.
    // Pushing 9 turns 0,1,2,3 into 9,0,2,3,1, and each pop then puts the last entry at the root.
    EXPECT_THAT(order, testing::ElementsAre(9, 1, 3, 2, 0));
}

TEST(Course, DistancesTakeTheShortWayAndShrinkWithLatitude) {
    const float equator = GeoMath::YOfLat(0);
    EXPECT_NEAR(Nav::Km({39995, equator}, {5, equator}), 10.0188f, 1e-3f);
    // A unit is about 1.0019 km at the equator, and the cosine of 60 degrees halves it.
    EXPECT_NEAR(Nav::Km({0, GeoMath::YOfLat(60)}, {100, GeoMath::YOfLat(60)}), 50.094f, 1e-2f);
}

TEST(Course, LineScanMeasuresTheObstacleAndSparesTheEnds) {
    const auto chart = Walled().Build();
    const auto across = Nav::LineScan(chart->grid, West, East);
    EXPECT_FALSE(across.clear);
    // From the centre of column 100 to the near edge of column 150 is 49.5 cells, and the wall's
    // three cells make the 30 km.
    EXPECT_NEAR(across.freeKm, 493, 6);
    EXPECT_NEAR(across.landKm, 30, 5);

    const Vec2 byTheWall = SmallSea::At(149, 20);
    // The start touches the wall in both scans. Leaving it at a slant is clear, while running
    // along it is not.
    EXPECT_TRUE(Nav::LineScan(chart->grid, byTheWall, SmallSea::At(120, 50)).clear);
    EXPECT_FALSE(Nav::LineScan(chart->grid, byTheWall, SmallSea::At(149, 50)).clear);
}

TEST(RouteFinder, RoundsLandAndCrossesTheSeam) {
    const auto chart = Walled().Build();
    const Course route = chart->finder.RouteWorld(West, East, NoBudget).route.value();

    EXPECT_NE(route.front(), West);
    EXPECT_EQ(route.back(), East);
    EXPECT_LT(route.size(), 10U);
    EXPECT_TRUE(StaysAtSea(chart->grid, Nav::StartingAt(West, route)));
    // The straight line is about 1,800 km; going up to the open rows and down again doubles that.
    EXPECT_NEAR(Nav::PolyKm(Nav::StartingAt(West, route)), 3650, 120);
    // A goal in the start's own cell gives an empty route, which is not the same as no route.
    EXPECT_THAT(chart->finder.RouteWorld(West, West + 2.0f, NoBudget).route,
                testing::Optional(testing::IsEmpty()));
}

TEST(RouteFinder, NeverSqueezesBetweenCornersOfLand) {
    // Two walls that meet corner to corner, which the coarse level takes for open water.
    const auto chart = SmallSea().Fill({150, 0}, {150, 20}).Fill({151, 21}, {151, 170}).Build();
    const RouteSearch search = chart->finder.RouteWorld(West, East, NoBudget);

    EXPECT_GT(Nav::PolyKm(Nav::StartingAt(West, search.route.value())), 3400);
    EXPECT_THAT(search.Info, HasSubstr("found: True, corridor -1"));
    // Both limits exceed the straight 1,800 km, so the second answer shows that the distance is
    // measured by sea.
    EXPECT_TRUE(chart->finder.WithinSail(West, East, 4500));
    EXPECT_FALSE(chart->finder.WithinSail(West, East, 3000));
}

TEST(RouteFinder, GoalsSnapToTheMainWaterOrAreRefused) {
    const auto chart = SmallSea()
                           .Fill({-10, 50}, {-8, 52}, CellClass::Deep)
                           .Fill({-60, 50}, {-58, 52}, CellClass::Deep)
                           .Build();
    const auto endOfRouteTo = [&](Vec2 goal) -> std::optional<Vec2> {
        const RouteSearch search = chart->finder.RouteWorld(West, goal, NoBudget);
        EXPECT_FALSE(search.timedOut);
        return search.route ? std::optional(search.route->back()) : std::nullopt;
    };

    // The nearest water is 40 columns east, and rows 60 to 140 of column 0 lie on the same square
    // ring; the southernmost is taken. One column further out, at -41, the goal is refused.
    EXPECT_EQ(endOfRouteTo(SmallSea::At(-40, 100)), SmallSea::At(0, 60));
    EXPECT_EQ(endOfRouteTo(SmallSea::At(-9, 51)), SmallSea::At(0, 42)) << "a lake near the sea";
    for (const Vec2& goal : {SmallSea::At(-41, 100), SmallSea::At(-59, 51), Vec2(NotSet, 9000),
                             Vec2(100, Infinity), Vec2(1e30f, -1e30f)}) {
        EXPECT_EQ(endOfRouteTo(goal), std::nullopt);
        EXPECT_EQ(chart->finder.SeaKm(West, goal), Unreachable);
    }
}

TEST(RouteFinder, SearchOutOfTimeIsReportedAndNotRemembered) {
    const auto chart = Walled().Build({.RouteCacheTtlS = 60, .clock = &WorkClock::Shared()});
    const RouteSearch hurried = chart->finder.RouteWorld(West, East, 1);

    EXPECT_TRUE(hurried.timedOut);
    EXPECT_FALSE(hurried.route);
    EXPECT_EQ(chart->finder.Passage(West, East, 1).value().front(), West);
    // Three misses, two timeouts and one stored route: the search above ran out, Passage ran out
    // once and searched again, and only that last result was kept.
    EXPECT_THAT(chart->finder.Stat(), HasSubstr("; timeouts 2; route cache hit 0 miss 3 size 1"));
}

TEST(RouteFinder, CachesExpireAndMakeRoom) {
    ManualClock clock;
    const auto chart = Walled().Build(
        {.RouteCacheTtlS = 10, .RouteCacheMax = 2, .GoalCacheMax = 2, .clock = &clock});
    const auto cached = [&](Vec2 goal) {
        return chart->finder.RouteWorld(West, goal, NoBudget).Info == "cached route";
    };
    const Vec2 north = SmallSea::At(100, 150);

    EXPECT_FALSE(cached(East));
    EXPECT_TRUE(cached(East));
    EXPECT_FALSE(cached(north));
    clock.Advance(11);
    // The route has outlived its 10 seconds, but the goal's field has not been dropped, so this
    // search scores the one goal cache hit counted below.
    EXPECT_FALSE(cached(East));
    EXPECT_FALSE(cached(SmallSea::At(20, 150)));  // evicts the field of `north`, used least lately
    EXPECT_THAT(chart->finder.Stat(), HasSubstr("goal cache hit 1 miss 3 size 2"));
    chart->finder.SeaKm(East, West);
    chart->finder.SeaKm(north, West);
    // The field belongs to the second argument: the first call builds one for West, a miss, and
    // the second reuses it from another start, a hit.
    EXPECT_THAT(chart->finder.Stat(), HasSubstr("goal cache hit 2 miss 4 size 2"));
}

TEST(RouteFinder, EveryModeGivesTheSameRoutesOnManyThreads) {
    // Later fills overwrite earlier ones, so the shallow band also opens the wall at rows 60 to
    // 120.
    const SmallSea sea =
        Walled().Fill({60, 60}, {220, 120}, CellClass::Shallow).Fill({200, 90}, {240, 95});
    // Eighteen indices give six goals, three times each, while the tuned finder keeps only three
    // goal fields and so has to evict.
    const auto goal = [](int index) {
        return SmallSea::At(170 + index % 6 * 20, 10 + index % 6 * 25);
    };
    const auto plain = sea.Build();
    const auto tuned =
        sea.Build({.Fast = true, .LockFree = 2, .RouteCacheTtlS = 60, .GoalCacheMax = 3});

    ParallelFor(18, [&](int index) {
        const auto expected = plain->finder.RouteWorld(West, goal(index), NoBudget).route;
        ASSERT_TRUE(expected);
        EXPECT_EQ(tuned->finder.RouteWorld(West, goal(index), NoBudget).route, expected);
    });
}

// Each context holds tens of megabytes, so a search beyond the limit waits for one to come back.
TEST(ContextPool, LendsNoMoreThanItHasAndReusesWhatComesBack) {
    Nav::ContextPool pool(2, false);
    auto first = pool.Rent();
    const auto second = pool.Rent();
    // Taken now, because first holds nothing after its reset.
    const Nav::SearchContext* const returned = first.get();
    std::atomic<const Nav::SearchContext*> third = nullptr;
    std::thread waiting([&] { third = pool.Rent().get(); });

    // A slow thread cannot fail this check by mistake, since third is also null before the thread
    // starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(third, nullptr);
    // With second still lent out, this is the one context the waiting thread can get.
    first.reset();
    waiting.join();
    EXPECT_EQ(third, returned);
}

}  // namespace
}  // namespace Korvane
