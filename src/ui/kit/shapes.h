// Shapes for pictures that are painted in code (see canvas.h). A shape is its signed distance from
// the point `p`: negative inside, positive outside, in the canvas's own units.
//
//     float Lamp(Vec2 p) {
//         return Union(Ring(p, {32, 20}, 10, 3), Stroke(p, {32, 30}, {32, 56}, 4));
//     }
#pragma once

#include "core/vector.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace Korvane::Shapes {

float Disc(Vec2 p, Vec2 center, float radius);
// A circle's line, `width` thick.
float Ring(Vec2 p, Vec2 center, float radius, float width);
// A line with round ends. With a width of 0 it is the distance to the segment.
float Stroke(Vec2 p, Vec2 from, Vec2 to, float width);
// Strokes through the points in turn.
float Polyline(Vec2 p, std::initializer_list<Vec2> points, float width);
// `corner` rounds the corners off without changing the size.
float Box(Vec2 p, Vec2 center, Vec2 halfSize, float corner = 0);
// Concave too, and in either winding.
float Polygon(Vec2 p, std::span<const Vec2> corners);
inline float Polygon(Vec2 p, std::initializer_list<Vec2> corners) {
    return Polygon(p, std::span(corners.begin(), corners.size()));
}

template <class... Distances>
float Union(float first, Distances... rest) {
    return std::min({first, rest...});
}
// For a half of a shape, intersect it with a plane such as `35 - p.y`.
inline float Intersect(float a, float b) {
    return Max(a, b);
}
inline float Subtract(float shape, float hole) {
    return Max(shape, -hole);
}
// The line along a shape's edge.
inline float Outline(float shape, float width) {
    return std::abs(shape) - width / 2;
}

// Plain tests, for pictures that are painted by samples.
bool InEllipse(Vec2 p, Vec2 center, Vec2 radii);
// By the even-odd rule.
bool InPolygon(Vec2 p, std::span<const Vec2> corners);

}  // namespace Korvane::Shapes
