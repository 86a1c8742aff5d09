// Courses over the map, and the distances and straight-line tests that planning them needs.
// Everything here is pure and takes the short way across the east-west seam.
#pragma once

#include "core/vector.h"

#include <limits>
#include <vector>

namespace Korvane {

class WorldMap;

// Waypoints in map units.
using Course = std::vector<Vec2>;

// The distance to a place that cannot be reached.
inline constexpr float Unreachable = std::numeric_limits<float>::max();

namespace Nav {

inline constexpr int SnapRadius = 40;      // cells searched for main water around a point on land
inline constexpr float Clearance = 14.0f;  // map units of water wanted on each side of a leg
inline constexpr float EndZone = 20.0f;    // map units at a leg's ends that need no clearance
inline constexpr int ShortLookAhead = 60;  // waypoints, for smoothing a course made of pieces

// The point at `fraction` of the way from `from` to `to`, with x wrapped into the world.
Vec2 PointBetween(Vec2 from, Vec2 to, float fraction);

// Kilometres between two points, scaled at their mean latitude.
float Km(Vec2 a, Vec2 b);
float PolyKm(const Course& course);

struct SegmentPoint {
    float fraction = 0.0f;
    Vec2 point{};
};

// The point of the segment a-b nearest to `point` on the flat map.
SegmentPoint NearestOnSegment(Vec2 point, Vec2 a, Vec2 b);

// Appends `more`, leaving out each point that merely repeats the one before it.
void AppendDistinct(Course& course, const Course& more);

// `route` with `start` in front. Searches leave their start out; measuring and smoothing need it.
Course StartingAt(Vec2 start, const Course& route);

// Whether the cell under a point is land. Unlike WorldMap::IsBlocked, the polar rows extend on.
bool Blocked(const WorldMap& grid, Vec2 point);

// Whether the band `margin` wide on each side of a-b is all water. The points are not wrapped.
bool Clear(const WorldMap& grid, Vec2 a, Vec2 b, float margin);

// Pulls a path taut, skipping up to `lookAhead` points at a time. Its first point is left out.
Course Smooth(const WorldMap& grid, const Course& path, int lookAhead);

// The km of open water on a compass heading, probed every 4 km up to `mostKm`.
int FreeRunKm(const WorldMap& grid, Vec2 from, float heading, int mostKm);

struct LineScanResult {
    bool clear = true;
    float freeKm = 0.0f;  // before the first obstacle
    float landKm = 0.0f;  // of the line itself that lie on land
};

// Samples the line a-b, and the lines `margin` to each side except within `endZone` of its ends.
LineScanResult LineScan(const WorldMap& grid, Vec2 a, Vec2 b, float margin = Clearance,
                        float endZone = EndZone);

}  // namespace Nav
}  // namespace Korvane
