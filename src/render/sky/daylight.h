// The colour and strength of the light, and the plain colour of the sky, from where the sun and the
// moon stand.
#pragma once

#include "core/color.h"
#include "core/vector.h"

namespace Korvane::DayNight {

inline bool RealNight = true;  // nights go by lux and the eye; off, by a ramp of colours
inline bool SkyDip = false;    // the sky's colour allows for the horizon's dip

inline float MinLightEl = 12;        // the light never comes from lower than this
inline float MoonDirectK = 0.35f;    // the moon's direct light over the sun's
inline float MoonLight = 0.1f;       // what the moon adds to the ramped light
inline float MoonExtinction = 0.2f;  // magnitudes to an air mass

// The ramped model's night, and the hues of both models.
inline Color NightColor{0.26f, 0.3f, 0.43f};
inline Color DuskColor{0.47f, 0.43f, 0.58f};
inline Color SunsetCol{0.9f, 0.64f, 0.5f};
inline Color NightSky{0.05f, 0.07f, 0.14f};

inline float CloudDirect = 0.85f;  // the share of direct light that full cloud takes
inline float CloudDayDim = 0.18f;
inline float CloudGrey = 0.55f;
inline float SkyNightK = 0.15f;  // the night sky's brightness over the eye's level
inline float NightSkyFloorV2 = 0.0045f;
inline Color NightTint{0.26f, 0.3f, 0.43f};  // of starlight
inline Color MoonTint{0.8f, 0.88f, 1};
inline Color SkyTint{0.05f, 0.07f, 0.14f};  // of a clear night sky
inline Color CloudSkyTint{0.3f, 0.31f, 0.33f};

// Sets `Light`, `Sky` and their kin in day_night.h. `RealLight` is the model by lux.
void MixLight();
void RealLight(float dip);
// The sun, or the moon once the sun is well down.
Vec3 LightSource();

// Greys and dims a colour by `k` of full cloud.
Color Clouded(Color color, float k);

}  // namespace Korvane::DayNight
