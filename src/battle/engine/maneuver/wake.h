// The water a ship has lately sailed over, which the next in line follows.
#pragma once

#include "core/vector.h"

#include <array>

namespace Korvane::Battle {

struct WakePoint {
    Vec2d position;
    double headingDeg = 0;
};

class Wake {
public:
    static constexpr int TrailN = 128;
    static constexpr double SpacingM = 2;

    // Forgets the oldest point when full.
    void Push(const WakePoint& point) {
        if (count > 0 && Distance(point.position, Back(0).position) < SpacingM) return;
        points[head] = point;
        head = (head + 1) % TrailN;
        count = Min(count + 1, TrailN);
    }

    void Clear() { count = 0; }
    int Size() const { return count; }

    // Age 0 is the newest point.
    const WakePoint& Back(int age) const { return points[FloorMod(head - 1 - age, TrailN)]; }

private:
    std::array<WakePoint, TrailN> points;
    int count = 0;
    int head = 0;
};

}  // namespace Korvane::Battle
