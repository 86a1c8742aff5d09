/*
 * Works out directions, colour ramps and light levels for the sky; nothing is kept here, and the
 * last three functions read the shared day-and-night values afresh at each call.
 */
#include "render/sky/sky_maths.h"

#include "render/sky/day_night.h"

namespace Korvane::DayNight {
namespace {

Vec2 BearingOf(Vec3 direction, Vec2 whenUpright) {
    const Vec2 level = Normalized(Vec2(direction));
    return level == Vec2(0) ? whenUpright : level;
}

}  // namespace

Vec3 Ramp(std::initializer_list<RampKey> keys, float value) {
    const RampKey* below = keys.begin();
    // A value under the first key blends that key's colour with itself, so the list needs at least
    // one key.
    for (const RampKey& key : keys) {
        if (value < key.at) {
            return Lerp(below->color, key.color, SmoothEdge(below->at, key.at, value));
        }
        below = &key;
    }
    return below->color;
}

Vec3 Floor(Vec3 direction, float leastElevation) {
    const float least = leastElevation * DegToRad;
    if (direction.z >= std::sin(least)) return direction;
    return {BearingOf(direction, {0, -1}) * std::cos(least), std::sin(least)};
}

Vec3 Visible(Vec3 direction, float dip) {
    // Rounding may push z just past 1, where asin has no answer.
    const float elevation = std::asin(Clamp(direction.z, -1, 1)) - dip * DegToRad;
    return {BearingOf(direction, {0, 1}) * std::cos(elevation), -std::sin(elevation)};
}

float AirMass(float height) {
    height = Max(height, 0);
    // At height 1 this gives about 1; at the horizon the exponential is 1, so it gives 40 instead
    // of dividing by zero.
    return 1 / (height + 0.025f * std::exp(-11 * height));
}

float MoonHeight() {
    return std::sqrt(Max(MoonDir.z, 0));
}

float SunIsDown() {
    return 1 - SmoothEdge(-6, 2, SunEl);
}

float Overcast() {
    return SmoothEdge(0.78f, 1, CloudNow);
}

}  // namespace Korvane::DayNight
