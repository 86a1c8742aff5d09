/*
 * Turns two points into a sea route. Both ends are snapped to cells of water, and remembered
 * routes are tried; failing those, a coarse distance field from the goal marks out a corridor,
 * which is searched before the whole grid is. The path from cell to cell is then smoothed and, if
 * routes are remembered, stored. Impl holds the shared state behind the const methods: tables
 * built once on first use, rented search contexts, caches and statistics. WithinSail and the rough
 * distances use the same tables but pass the route cache by.
 */
#include "navigation/route_finder.h"

#include "core/format.h"
#include "model/geo_math.h"
#include "navigation/context_pool.h"
#include "navigation/grid_search.h"
#include "navigation/route_caches.h"
#include "navigation/search_statistics.h"
#include "navigation/waters.h"

#include <mutex>
#include <utility>

namespace Korvane {
namespace {

constexpr int CellLookAhead = 500;
constexpr double MsPerSecond = 1000.0;

// The limits of one attempt; SearchPasses tries the narrow one first.
struct SearchPass {
    int corridorRadius;  // in blocks; negative for the whole grid
    int expansionCap;
};

// The coarse field can leak across an isthmus, and then the corridor holds no route.
constexpr SearchPass CorridorPass{6, 3'000'000};
constexpr SearchPass FullPass{-1, 7'000'000};

std::string CacheText(std::string_view name, const Nav::CacheUse& use) {
    return Format("; {0} cache hit {1} miss {2} size {3}", name, use.hits, use.misses, use.size);
}

}  // namespace

class RouteFinder::Impl {
public:
    // `pool` and the caches read `options`, not the moved-from argument, so `options` must stay
    // declared above them. A LockFree of 0 still makes one context, which the searches share in
    // turn.
    Impl(const WorldMap& map, RouteFinderOptions chosen)
        : grid(map),
          options(std::move(chosen)),
          pool(std::max(1, options.LockFree), options.Fast),
          routeCache(options.RouteCacheMax),
          goalCache(options.GoalCacheMax) {}

    double NowMs() const { return options.clock->Seconds() * MsPerSecond; }
    Stopwatch StartStopwatch() const { return Stopwatch(*options.clock); }

    std::optional<GridCell> Snap(Vec2 point, int radius = Nav::SnapRadius) {
        // Tested before CellAt, as NaN and infinity lie in no cell.
        if (!IsFinite(point)) {
            return std::nullopt;
        }
        return Waters().Snap(WorldMap::CellAt(point), radius);
    }

    RouteSearch FindRoute(GridCell start, GridCell goal, int budgetMs) {
        const bool caching = options.RouteCacheTtlS > 0.0f;
        if (caching) {
            // A hit may hold no route at all: that none exists is remembered as well.
            if (auto cached = routeCache.Find(start, goal, NowMs())) {
                return {.route = std::move(cached->route), .Info = "cached route"};
            }
        }
        RouteSearch found = FindCore(start, goal, budgetMs);
        // A search that ran out of time proves nothing about the route, so it is not stored.
        // Otherwise the time to live counts from the end of the search: 30 s gives an expiry
        // 30,000 ms from now.
        if (caching && !found.timedOut) {
            routeCache.Store(start, goal,
                             {NowMs() + options.RouteCacheTtlS * MsPerSecond, found.route});
        }
        return found;
    }

    // One pass over the whole grid without a corridor, cut off by cost. The rented context is a
    // temporary that lasts to the end of the full expression, so it is held for the whole search.
    bool WithinSail(GridCell start, GridCell goal, float maxKm) {
        Nav::SearchQuery query = QueryFor(start, goal);
        query.expansionCap = FullPass.expansionCap;
        query.costCap = maxKm;
        return Nav::Search(grid, Waters(), *pool.Rent(), query).path.has_value();
    }

    Nav::GoalCache::Field CoarseFrom(GridCell goal) { return CoarseFrom(goal, *pool.Rent()); }

    std::string Stat() const {
        return statistics.Text() + CacheText("route", routeCache.Use()) +
               CacheText("goal", goalCache.Use()) +
               Format("; lockfree {0} fast {1}", options.LockFree, options.Fast ? 1 : 0);
    }

private:
    const Nav::Waters& Waters() {
        // Threads that arrive during the first build wait for it, and the table is not changed
        // afterwards.
        std::call_once(watersBuilt, [this] { waters.emplace(grid); });
        return *waters;
    }

    Nav::SearchQuery QueryFor(GridCell start, GridCell goal) {
        Nav::SearchQuery query{.start = start, .goal = goal};
        if (options.Fast) {
            std::call_once(costCodesBuilt, [this] { costCodes = Nav::BuildCostCodes(grid); });
            // The query points into this object, so it must not outlive it.
            query.costCodes = &costCodes;
        }
        return query;
    }

    // Fields are kept by the goal's block, so goals in the same block share one. Two threads that
    // miss together both build it, and the later one is kept; the shared pointer keeps the other
    // alive for its user.
    Nav::GoalCache::Field CoarseFrom(GridCell goal, Nav::SearchContext& context) {
        const bool caching = options.GoalCacheMax > 0;
        if (auto cached = caching ? goalCache.Find(Nav::BlockOf(goal)) : nullptr) {
            return cached;
        }
        auto field = std::make_shared<Nav::CoarseField>(Waters().CoarseFrom(goal, context.heap));
        if (caching) {
            goalCache.Store(Nav::BlockOf(goal), field);
        }
        return field;
    }

    RouteSearch FindCore(GridCell start, GridCell goal, int budgetMs) {
        Nav::SearchQuery query = QueryFor(start, goal);
        Nav::SearchCost cost;
        double lapStart = NowMs();
        // Gives the time since the last lap and starts the next: from 100 to 130 it returns 30 and
        // leaves `lapStart` at 130.
        const auto lap = [&] {
            const double since = std::exchange(lapStart, NowMs());
            return lapStart - since;
        };
        const auto context = pool.Rent();
        cost.waitMs = lap();
        if (budgetMs > NoBudget) {
            // The lap above has just moved `lapStart`, so the wait for a context is not charged to
            // the budget, though the coarse field is. A context obtained at 1200 ms with a budget
            // of 50 gives a deadline of 1250.
            query.outOfTime = [this, deadline = lapStart + budgetMs] { return NowMs() > deadline; };
        }
        // Hands on the context already held. Renting a second from a pool of one could wait for
        // itself.
        const auto field = CoarseFrom(goal, *context);
        cost.coarseMs = lap();
        RouteSearch found = SearchPasses(query, *field, *context, cost);
        cost.searchMs = lap();
        if (found.route) {
            found.route = Nav::Smooth(grid, *found.route, CellLookAhead);
        }
        cost.smoothMs = lap();
        statistics.Record(cost, found.timedOut);
        return found;
    }

    // The route that this gives is still the path from cell to cell.
    RouteSearch SearchPasses(Nav::SearchQuery query, const Nav::CoarseField& field,
                             Nav::SearchContext& context, Nav::SearchCost& cost) {
        const auto corridor = Waters().CorridorOf(field, query.start, CorridorPass.corridorRadius);
        RouteSearch found;
        for (const SearchPass pass : {CorridorPass, FullPass}) {
            const bool confined = pass.corridorRadius >= 0;
            // Without a corridor the search goes straight to the whole grid.
            if (confined && !corridor) {
                continue;
            }
            query.corridor = confined ? &*corridor : nullptr;
            query.expansionCap = pass.expansionCap;
            Nav::SearchResult result = Nav::Search(grid, Waters(), context, query);
            // Summed over both passes, while `Info` tells of the last one only.
            cost.expanded += result.expanded;
            found.Info = Format("cells expanded {0}, found: {1}", result.expanded,
                                result.path ? "True" : "False");
            found.timedOut = result.timedOut;
            found.route = std::move(result.path);
            if (found.route) {
                found.Info += Format(", corridor {0}", pass.corridorRadius);
            }
            // The passes share one deadline, so after a timeout the second would have no time
            // either. Any other failure in the corridor goes on to the whole grid.
            if (found.route || found.timedOut) {
                break;
            }
        }
        return found;
    }

    const WorldMap& grid;
    const RouteFinderOptions options;
    std::once_flag watersBuilt;
    std::optional<Nav::Waters> waters;
    std::once_flag costCodesBuilt;
    Nav::CostCodes costCodes;
    Nav::ContextPool pool;
    Nav::RouteCache routeCache;
    Nav::GoalCache goalCache;
    Nav::SearchStatistics statistics;
};

RouteFinder::RouteFinder(const WorldMap& map, RouteFinderOptions options)
    : grid(map), impl(std::make_unique<Impl>(map, std::move(options))) {}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
RouteFinder::~RouteFinder() = default;

Stopwatch RouteFinder::StartStopwatch() const {
    return impl->StartStopwatch();
}

// An end with no water near it gives a search with no route that has not timed out, so Passage
// does not repeat it.
RouteSearch RouteFinder::RouteWorld(Vec2 start, Vec2 goal, int budgetMs) const {
    const auto startCell = impl->Snap(start);
    const auto goalCell = impl->Snap(goal);
    return startCell && goalCell ? impl->FindRoute(*startCell, *goalCell, budgetMs) : RouteSearch();
}

Course RouteFinder::FromStart(Vec2 start, const Course& route) const {
    Course course{start};
    const auto cell = impl->Snap(start);
    // An empty route means that both ends share a cell, so there is no first leg to test and the
    // course is the start alone.
    if (cell && !route.empty() &&
        !Nav::Clear(grid, start, start + GeoMath::Delta(start, route.front()), 0.0f)) {
        Nav::AppendDistinct(course, {WorldMap::CentreOf(*cell)});
    }
    course.insert(course.end(), route.begin(), route.end());
    return course;
}

std::optional<Course> RouteFinder::Passage(Vec2 start, Vec2 goal, int budgetMs) const {
    RouteSearch search = RouteWorld(start, goal, budgetMs);
    if (search.timedOut) {
        // The timed-out result was not cached, so this really searches again, and it may take far
        // longer than `budgetMs`.
        search = RouteWorld(start, goal, NoBudget);
    }
    if (!search.route) {
        return std::nullopt;
    }
    return FromStart(start, *search.route);
}

bool RouteFinder::WithinSail(Vec2 start, Vec2 goal, float maxKm) const {
    const auto startCell = impl->Snap(start);
    const auto goalCell = impl->Snap(goal);
    return startCell && goalCell && impl->WithinSail(*startCell, *goalCell, maxKm);
}

std::optional<Vec2> RouteFinder::SnapWorld(Vec2 point, int radiusCells) const {
    const auto cell = impl->Snap(point, radiusCells);
    if (!cell) {
        return std::nullopt;
    }
    // A point can lie in an accepted cell and still be blocked itself; it is then moved to the
    // centre like one from another cell.
    const bool inPlace = *cell == WorldMap::CellAt(point) && !grid.IsBlocked(point);
    return inPlace ? point : WorldMap::CentreOf(*cell);
}

// One field, spread from the source, answers for all the targets, in their order. A target that
// cannot be snapped keeps Unreachable, and targets in one block get the same distance.
std::vector<float> RouteFinder::CoarseKmFrom(Vec2 source, const std::vector<Vec2>& targets) const {
    std::vector<float> distances(targets.size(), Unreachable);
    const auto sourceCell = impl->Snap(source);
    if (!sourceCell) {
        return distances;
    }
    const auto field = impl->CoarseFrom(*sourceCell);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (const auto cell = impl->Snap(targets[i])) {
            distances[i] = (*field)[Nav::BlockOf(*cell)];
        }
    }
    return distances;
}

float RouteFinder::SeaKm(Vec2 a, Vec2 b) const {
    // There is one distance for each target even when the source cannot be snapped, so `front` has
    // something to give.
    return CoarseKmFrom(a, {b}).front();
}

std::string RouteFinder::Stat() const {
    return impl->Stat();
}

}  // namespace Korvane
