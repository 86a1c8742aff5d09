/*
 * Computes signed distances for basic shapes, building rings and lines from simpler distances, and
 * tests whether points lie inside.
 */
#include "ui/kit/shapes.h"

namespace Korvane::Shapes {

float Disc(Vec2 p, Vec2 center, float radius) {
    return Distance(p, center) - radius;
}

float Ring(Vec2 p, Vec2 center, float radius, float width) {
    return Outline(Disc(p, center, radius), width);
}

float Stroke(Vec2 p, Vec2 from, Vec2 to, float width) {
    return Distance(p, ClosestOnSegment(p, from, to)) - width / 2;
}

float Polyline(Vec2 p, std::initializer_list<Vec2> points, float width) {
    // With fewer than two points this stays infinite, so nothing is inside.
    float nearest = Infinity;
    for (size_t next = 1; next < points.size(); ++next)
        nearest = Min(nearest, Stroke(p, points.begin()[next - 1], points.begin()[next], width));
    return nearest;
}

float Box(Vec2 p, Vec2 center, Vec2 halfSize, float corner) {
    // With a half size of 10, a corner of 2 and a point 13 to the right, this is (5, -8), and the
    // result is 5 - 2 = 3.
    const Vec2 beyond = glm::abs(p - center) - halfSize + corner;
    return Min(Max(beyond.x, beyond.y), 0) + Length(glm::max(beyond, 0.0f)) - corner;
}

float Polygon(Vec2 p, std::span<const Vec2> corners) {
    float nearest = Infinity;
    for (size_t index = 0; index < corners.size(); ++index)
        nearest = Min(nearest, Stroke(p, corners[index], corners[(index + 1) % corners.size()], 0));
    return InPolygon(p, corners) ? -nearest : nearest;
}

bool InEllipse(Vec2 p, Vec2 center, Vec2 radii) {
    return LengthSquared((p - center) / radii) <= 1;
}

bool InPolygon(Vec2 p, std::span<const Vec2> corners) {
    if (corners.empty()) return false;
    bool inside = false;
    Vec2 from = corners.back();
    for (const Vec2& to : corners) {
        // Counting just one end of an edge makes a shared corner count once. It also passes over
        // level edges, which would divide by zero below.
        const bool straddles = (from.y < p.y) != (to.y < p.y);
        if (straddles && p.x < from.x + (p.y - from.y) / (to.y - from.y) * (to.x - from.x)) {
            inside = !inside;
        }
        from = to;
    }
    return inside;
}

}  // namespace Korvane::Shapes
