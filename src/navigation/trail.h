// The recent positions of a fleet, newest first, along which its escorts follow the flagship.
#pragma once

#include "core/vector.h"

#include <deque>

namespace Korvane {

class FleetTrail {
public:
    const std::deque<Vec2>& Points() const { return points; }

    // Starts again as a straight line `length` long that leads up to `head` in `direction`.
    void Lay(Vec2 head, Vec2 direction, float spacing, float length);

    // Adds the point when it is at least `spacing` from the newest.
    void Extend(Vec2 point, float spacing);

    // Moves the whole trail east, to follow a fleet across the seam.
    void Shift(float dx);

    // The point `distance` behind `head`, or the trail's end.
    Vec2 PointBehind(Vec2 head, float distance) const;

private:
    std::deque<Vec2> points;
};

}  // namespace Korvane
