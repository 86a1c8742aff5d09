// Routes that follow the sea lanes, and the places where a straight line meets them.
// All of these may run on any thread, and find nothing until the network is ready.
#pragma once

#include "navigation/course.h"
#include "navigation/lane_net.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

struct Chart;

namespace Lanes {

// Milliseconds that the search to or from a lane gets at its first attempt.
inline constexpr int ApproachBudgetMs = 150;

struct LaneRoute {
    Course route;  // the waypoints after the start
    std::string info;
};

// Searches the grid to a hub near the start, follows the lanes, and searches on to the goal.
std::optional<LaneRoute> Route(const Chart& chart, Vec2 start, Vec2 goal,
                               int budgetMs = ApproachBudgetMs);

// A point on a lane, and the two ways along the lane from it.
struct LanePoint {
    const LaneNet::Edge* e = nullptr;  // in the direction from its lower hub
    int seg = 0;                       // the point lies between pts[seg] and pts[seg + 1]
    Vec2 pt{};

    struct Way {
        int node = 0;
        Course points;  // from pt to the node
    };

    // Towards e->b, then towards e->a.
    std::vector<Way> Ways() const;
};

struct LineHit : LanePoint {
    float alongKm = 0.0f;  // from the line's start
};

// The first `maxCount` crossings of the line a-b with lanes, within `maxKm` of a.
std::vector<LineHit> Crossings(const LaneNet& lanes, Vec2 a, Vec2 b, float maxKm, int maxCount);

// The first few crossings within `freeKm` that a fleet at `start` can sail straight to.
std::vector<LineHit> ReachableCrossings(const Chart& chart, Vec2 start, Vec2 goal, float freeKm);

// The longest course by way of a crossed lane that is worth taking.
float CrossingLimitKm(float straightKm, float seaKm);

struct LaneExit {
    int node = 0;
    float km = 0.0f;  // by lane to the node, then straight to the goal
};

// The best hub at which to leave the lanes for `goal`, coming from `node`.
std::optional<LaneExit> CostFromNode(const LaneNet& lanes, int node, Vec2 goal);

// From the hub itself along the lanes to `exit`, and over the grid to the goal; not smoothed.
std::optional<Course> RouteFromNode(const Chart& chart, int node, int exit, Vec2 goal,
                                    int budgetMs = ApproachBudgetMs);

}  // namespace Lanes
}  // namespace Korvane
