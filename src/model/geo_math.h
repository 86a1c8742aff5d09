// The map's projection. It is equirectangular: x grows eastward from 180° W and wraps, y grows
// northward from 85° S, and a unit is the same angle either way. Only the functions that say so
// wrap their input.
#pragma once

#include "core/vector.h"

#include <string>

namespace Korvane::GeoMath {

constexpr float WorldWidth = 40000;
constexpr float WorldHeight = 18890;
constexpr float UnitDeg = 0.009f;
constexpr float LatMax = 85;
constexpr float KmPerDegree = 111.195f;
constexpr float KmPerUnitNS = 1.000755f;
constexpr float DegreesToAPoint = 45;  // of the eight-point compass

constexpr float LatOfY(float y) {
    return y * UnitDeg - LatMax;
}
constexpr float LonOfX(float x) {
    return x * UnitDeg - 180;
}
constexpr float YOfLat(float lat) {
    return (lat + LatMax) / UnitDeg;
}
constexpr float XOfLon(float lon) {
    return (lon + 180) / UnitDeg;
}

// Never less than at 85°, so that conversions stay finite near the poles.
float KmPerUnitEW(float lat);
Vec2 KmToUnits(float eastKm, float northKm, float lat);

// The unit step of a heading in degrees clockwise from north.
inline Vec2 Compass(float heading) {
    return HeadingVector(heading);
}
// Into [0, 360).
float WrapDegrees(float degrees);
// The nearest of "N", "NE", "E" and so on.
std::string CompassPoint(float bearing);

// Into [0, WorldWidth).
float WrapX(float x);
// An east-west difference of two points on the map, taken the short way round.
constexpr float WrapDx(float dx) {
    if (dx > WorldWidth / 2) return dx - WorldWidth;
    return dx < -WorldWidth / 2 ? dx + WorldWidth : dx;
}
// The step from one point to another, the short way round.
inline Vec2 Delta(Vec2 from, Vec2 to) {
    return {WrapDx(to.x - from.x), to.y - from.y};
}
// The short way round, at the mean latitude of the two points.
float Km(Vec2 from, Vec2 to);
// In [0, 360), as seen on the ground at `from`.
float Bearing(Vec2 from, Vec2 to);

}  // namespace Korvane::GeoMath
