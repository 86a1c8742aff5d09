// The air, as shader globals: the sky's gradient, the glow round the sun and the moon, and how much
// haze the light brings out. assets/shaders/world.glsl says what each global holds.
#pragma once

#include "core/color.h"
#include "core/vector.h"

namespace Korvane::DayNight {

inline bool HazeByLight = true;  // haze thins as the light fails
inline bool FogByLight = true;
inline bool DawnAzimuth = true;  // twilight is warm towards the sun, and cold away from it
inline float DawnAzHeight = 0.3f;
inline bool SkyZoomFix = true;

// As last set, for the developer's sky panel.
inline float HazeNow = 1;
inline Color SkyTopNow;
inline Color SkyLowNow;

// What the air leaves of white light, from the sine of its elevation.
Vec3 AirT(float height);

// The sea's light too.
void SetAtmo();
void AtmosphereDefaults();

}  // namespace Korvane::DayNight
