// Plans a course between two points of the sea from geometry alone, blind to weather and
// provisions. Safe on any thread.
#pragma once

#include "navigation/course.h"

#include <optional>
#include <string>

namespace Korvane {

struct Chart;

namespace Navigator {

inline bool LineLanes = true;      // may run straight to a lane that the line crosses
inline bool UseRings = true;       // may round islands by their rings
inline float RingKeepMul = 1.01f;  // a ring course this much over the straight line has rivals

struct Plan {
    std::optional<Course> route;
    std::string kind;      // how the course was found, or why none was
    bool partial = false;  // it stops short of the goal, before an obstacle
};

// For computer fleets: a quick grid search, then the lanes, then a search without a time limit.
// The route holds the waypoints after the start.
Plan Route(const Chart& chart, Vec2 start, Vec2 goal);

// For a human's fleet: the straight line where it is clear, else the cheapest way round.
// The route begins with the start, moved to the main body of water if it lay outside.
Plan RouteSmart(const Chart& chart, Vec2 start, Vec2 goal);

}  // namespace Navigator
}  // namespace Korvane
