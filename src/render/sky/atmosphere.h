// The air, as shader globals: the sky's gradient, the glow round the sun and the moon, and how much
// haze the light brings out. assets/shaders/world.glsl says what each global holds.
#pragma once

#include "core/color.h"
#include "core/vector.h"

namespace Korvane::DayNight {

inline Color AtmoZenith{0.42f, 0.63f, 0.93f};  // the zenith over the horizon, per channel
inline float AtmoGradPow = 0.55f;
inline float AtmoBandW = 0.06f;
inline float AtmoStarVeil = 1.5f;  // at least 1.01

// The side of the sky that lies in the earth's shadow.
inline Color AtmoAntiTint{0.4f, 0.52f, 0.78f};
inline float AtmoAntiK = 0.75f;
inline float AtmoSidePow = 1.5f;  // by day; 3.1 at full twilight

inline Color AtmoGlowCol{1, 0.55f, 0.28f};  // of the low sun
inline float AtmoGlowK = 0.45f;
inline float AtmoGlowDay = 0.12f;
inline float AtmoGlowWide = 4;
inline float AtmoGlowTight = 40;
inline Color AtmoHaloCol{0.8f, 0.88f, 1};  // round the moon
inline float AtmoHaloK = 0.9f;

inline Color AtmoExt{0.05f, 0.09f, 0.2f};  // to an air mass, per channel
inline float AtmoMaxAir = 15;

inline bool HazeByLight = true;  // haze thins as the light fails
inline float HazeLightZero = 0.12f;
inline float HazeMin = 0.05f;
inline float HazeFarMin = 0.5f;
inline float HazeSkyFlat = 1;  // how far thin haze evens out the night sky

inline bool FogByLight = true;

inline bool DawnAzimuth = true;  // twilight is warm towards the sun, and cold away from it
inline float DawnAzWarm = 0.85f;
inline float DawnAzCold = 0.9f;
inline float DawnAzHeight = 0.3f;
inline bool SkyZoomFix = true;

// As last set, for the developer's sky panel.
inline float HazeNow = 1;
inline Color SkyTopNow;
inline Color SkyLowNow;

// What the air leaves of white light, from the sine of its elevation.
Vec3 AirT(float height);
// 1, falling to what full cloud leaves of direct light once the cover is nearly whole.
float OvercastDirK();

// The sea's light too.
void SetAtmo();
void AtmosphereDefaults();

}  // namespace Korvane::DayNight
