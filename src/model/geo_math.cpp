/*
 * Measures distances and bearings on a map that wraps from east to west. Steps in map units become
 * kilometres through a scale that shrinks with latitude.
 */
#include "model/geo_math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane::GeoMath {
namespace {

constexpr float FullCircle = 360;

float Wrap(float value, float period) {
    if (value >= 0 && value < period) return value;
    float wrapped = std::fmod(value, period);
    // `fmod` keeps the sign of its input, so -30 degrees stays -30 until this makes it 330.
    if (wrapped < 0) wrapped += period;
    // A value just below zero rounds up to the period itself, and NaN has no place at all.
    return wrapped < period ? wrapped : 0;
}

Vec2 KmBetween(Vec2 from, Vec2 to, float lat) {
    const Vec2 step = Delta(from, to);
    return {step.x * KmPerUnitEW(lat), step.y * KmPerUnitNS};
}

}  // namespace

float KmPerUnitEW(float lat) {
    constexpr float CosineOfLatMax = 0.087f;
    // The floor keeps the scale above zero at the poles, where `KmToUnits` divides by it.
    return std::max(std::cos(lat * DegToRad), CosineOfLatMax) * KmPerUnitNS;
}

Vec2 KmToUnits(float eastKm, float northKm, float lat) {
    return {eastKm / KmPerUnitEW(lat), northKm / KmPerUnitNS};
}

float WrapDegrees(float degrees) {
    return Wrap(degrees, FullCircle);
}

std::string CompassPoint(float bearing) {
    constexpr std::array Points{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    // Just short of a full circle rounds up to 8, which the remainder brings back to N.
    return Points[RoundToInt(WrapDegrees(bearing) / DegreesToAPoint) % Points.size()];
}

float WrapX(float x) {
    return Wrap(x, WorldWidth);
}

float Km(Vec2 from, Vec2 to) {
    return Length(KmBetween(from, to, LatOfY((from.y + to.y) / 2)));
}

float Bearing(Vec2 from, Vec2 to) {
    return WrapDegrees(HeadingOf(KmBetween(from, to, LatOfY(from.y))));
}

}  // namespace Korvane::GeoMath
