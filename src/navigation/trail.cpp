/*
 * Keeps a fleet's path as a queue of points, newest in front, and measures back along it to find a
 * place behind the head.
 */
#include "navigation/trail.h"

namespace Korvane {
namespace {

constexpr std::size_t MostPoints = 2000;
constexpr std::size_t PointsKept = 1500;
constexpr float ShortestSegment = 0.0001f;

}  // namespace

void FleetTrail::Lay(Vec2 head, Vec2 direction, float spacing, float length) {
    points.clear();
    for (int i = 0; static_cast<float>(i) * spacing <= length; ++i) {
        points.push_back(head - direction * (static_cast<float>(i) * spacing));
    }
}

void FleetTrail::Extend(Vec2 point, float spacing) {
    if (points.empty() || Distance(point, points.front()) >= spacing) {
        points.push_front(point);
    }
    // Drops the oldest points, with room for 500 more before the next cut.
    if (points.size() > MostPoints) {
        points.resize(PointsKept);
    }
}

void FleetTrail::Shift(float dx) {
    for (Vec2& point : points) {
        point.x += dx;
    }
}

Vec2 FleetTrail::PointBehind(Vec2 head, float distance) const {
    float remaining = Max(distance, 0);
    Vec2 from = head;
    for (const Vec2& point : points) {
        const float segment = Distance(from, point);
        // With points 10 and 20 behind the head, a distance of 15 uses up the first segment and
        // goes halfway along the second. The length test avoids dividing by zero when the head
        // lies on the newest point.
        if (remaining <= segment && segment > ShortestSegment) {
            return Lerp(from, point, Clamp01(remaining / segment));
        }
        remaining -= segment;
        from = point;
    }
    return from;
}

}  // namespace Korvane
