// Small sums that the parts of the sky share.
#pragma once

#include "core/color.h"
#include "core/vector.h"

#include <initializer_list>

namespace Korvane::DayNight {

inline Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

inline Color Opaque(Vec3 rgb) {
    return {rgb.x, rgb.y, rgb.z};
}

inline float Lum(Vec3 rgb) {
    return Dot(rgb, Vec3(0.2126f, 0.7152f, 0.0722f));
}

// The same hue at a luminance of 1.
inline Vec3 Norm(Vec3 rgb) {
    return rgb / Max(Lum(rgb), 0.0001f);
}

struct RampKey {
    float at = 0;
    Vec3 color{0};
};

// Eases from key to key, which must rise, and holds the colours of the two ends.
Vec3 Ramp(std::initializer_list<RampKey> keys, float value);

// A map direction, raised to an elevation in degrees if it is lower.
Vec3 Floor(Vec3 direction, float leastElevation);

// A map direction as a direction of the scene, lowered by the horizon's dip in degrees.
Vec3 Visible(Vec3 direction, float dip);

// How many times the air overhead a ray crosses, from the sine of its elevation.
float AirMass(float height);

// 0 to 1: how much the moon's place lets it light the night.
float MoonHeight();
// 1 at night, and 0 once the sun is up.
float SunIsDown();
// 0 until the cloud is nearly whole, then rising to 1.
float Overcast();

}  // namespace Korvane::DayNight
