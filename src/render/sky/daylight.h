// The colour and strength of the light, and the plain colour of the sky, from where the sun and the
// moon stand.
#pragma once

#include "core/vector.h"

namespace Korvane::DayNight {

inline bool RealNight = true;  // nights go by lux and the eye; off, by a ramp of colours
inline bool SkyDip = false;    // the sky's colour allows for the horizon's dip

inline constexpr float CloudDirect = 0.85f;  // the share of direct light that full cloud takes
inline constexpr float SkyNightK = 0.15f;    // the night sky's brightness over the eye's level
inline constexpr Vec3 SkyTint{0.05f, 0.07f, 0.14f};

// Sets `Light`, `Sky` and their kin in day_night.h.
void MixLight();
// The sun, or the moon once the sun is well down.
Vec3 LightSource();

}  // namespace Korvane::DayNight
