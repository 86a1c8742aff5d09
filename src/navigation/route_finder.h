// Finds sea routes over the navigation grid: an A* search confined to a corridor that a coarse
// distance field suggests, then pulled taut. Every const operation may be called from any thread.
#pragma once

#include "core/clock.h"
#include "navigation/course.h"
#include "navigation/world_map.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

// How searches share their working memory and results. Every mode gives the same routes.
struct RouteFinderOptions {
    bool Fast = false;            // keep a table of step costs (8 MB) and reuse the queues
    int LockFree = 0;             // searches that may run at once, 38 MB each; at 0 they take turns
    float RouteCacheTtlS = 0.0f;  // seconds for which a route is remembered; 0 remembers none
    int RouteCacheMax = 2048;
    int GoalCacheMax = 0;                   // coarse distance fields remembered, 0.5 MB each
    const Clock* clock = &Clock::System();  // what budgets are measured on
};

inline constexpr int NoBudget = 0;

struct RouteSearch {
    // The waypoints after the start, ending at the centre of the goal's cell. Empty when start
    // and goal share a cell; none when there is no route or the time ran out.
    std::optional<Course> route;
    bool timedOut = false;
    std::string Info;  // how the search went, for diagnostics
};

class RouteFinder {
public:
    // The grid must outlive the finder. Its tables are built by the first call that needs them.
    explicit RouteFinder(const WorldMap& map, RouteFinderOptions options = {});
    ~RouteFinder();

    const WorldMap& Grid() const { return grid; }
    Stopwatch StartStopwatch() const;  // on the clock of the budgets

    // Both ends are snapped to the main body of water first.
    RouteSearch RouteWorld(Vec2 start, Vec2 goal, int budgetMs) const;

    // A route that was searched from `start`, with the start put back in front. The search began
    // at the centre of a cell, which is added too if the first leg would touch land without it.
    Course FromStart(Vec2 start, const Course& route) const;

    // The whole way from `start` to `goal`. A search that runs out of time is repeated without a
    // budget.
    std::optional<Course> Passage(Vec2 start, Vec2 goal, int budgetMs) const;

    // Whether a route of at most `maxKm` joins the points, coastal water counting for more.
    bool WithinSail(Vec2 start, Vec2 goal, float maxKm) const;

    // The point itself when it lies in the main body of water, else the centre of the nearest
    // cell that does. None when there is no such cell within the radius, or for NaN or infinity.
    std::optional<Vec2> SnapWorld(Vec2 point, int radiusCells = Nav::SnapRadius) const;

    // Rough sea distances, over blocks of 8 x 8 cells; Unreachable where there is no way.
    std::vector<float> CoarseKmFrom(Vec2 source, const std::vector<Vec2>& targets) const;
    float SeaKm(Vec2 a, Vec2 b) const;

    // One line of statistics on every search so far.
    std::string Stat() const;

private:
    class Impl;

    const WorldMap& grid;
    std::unique_ptr<Impl> impl;
};

}  // namespace Korvane
