// What the sun and the moon do to the water, as shader globals: their paths upon it, the light that
// shines through a wave, and its tint at night and under cloud.
#pragma once

namespace Korvane::DayNight {

inline bool SeaReflect = true;  // the paths
inline bool SeaPathFix = true;  // they are narrow, and dimmer on the simple waves

inline bool SeaLightV2 = true;  // light through the waves
inline float SeaSlopeK = 1;
inline float SeaSssK = 1;

inline bool SeaLightTint = true;
inline float SeaNightMul = 0.38f;
inline float SeaStormMul = 0.62f;

inline bool NightSeaRefl = true;
inline bool NightCrispHills = true;
inline bool NightTroughV2 = true;

void SetSeaLight();
void SetSeaTint();
void SetNightPar(bool on);
void SeaLightDefaults();

}  // namespace Korvane::DayNight
