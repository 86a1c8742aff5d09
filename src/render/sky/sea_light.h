// What the sun and the moon do to the water, as shader globals: their paths upon it, the light that
// shines through a wave, and its tint at night and under cloud.
#pragma once

#include "core/color.h"

#include <array>
#include <string_view>

namespace Korvane::DayNight {

// The paths of the sun and the moon.
inline bool SeaReflect = true;
inline Color SeaSunCol{1, 0.95f, 0.82f};
inline Color SeaMoonCol{0.8f, 0.88f, 1};
inline float SeaMoonK = 0.8f;
// Narrow ones, and dimmer on the simple waves. They come in as a body rises between these.
inline bool SeaPathFix = true;
inline float SeaPathQ1K = 0.6f;
inline float SeaRiseEl0 = -0.4f, SeaRiseEl1 = 1.2f;

// Light through the waves.
inline bool SeaLightV2 = true;
inline float SeaSlopeK = 1;
inline float SeaSssK = 1;
inline float SeaSssMoonK = 0.5f;
inline Color SeaSssDay{0.06f, 0.45f, 0.36f};
inline Color SeaSssDawn{0.62f, 0.4f, 0.12f};
inline Color SeaSssMoon{0.42f, 0.58f, 0.62f};

// The water's tint by the light's brightness.
inline bool SeaLightTint = true;
inline float SeaTintLo = 0.3f;
inline float SeaTintHi = 0.85f;
inline float SeaNightMul = 0.38f;
inline float SeaStormMul = 0.62f;
inline Color SeaNightHue{0.72f, 0.88f, 1};

inline bool NightSeaRefl = true;
inline bool NightCrispHills = true;
inline float NightReflK = 0.85f;
inline float NightReflGain = 2.2f;
inline float NightSparkK = 1;
inline bool NightTroughV2 = true;
inline float NightTroughK = 1;

// The sea's "pw" switch, which the Hub's sea debug card shows beside "rel" and "far". The water has
// nothing left for it to switch: whether its phases are taken from the eye or from the world is
// `MapRenderer::SeaRelCoords`, and they are kept within one cycle before they reach the shader. So
// it is handed to no shader, and stays on.
inline constexpr bool SeaPwFix = true;

// The water shader can show its tiles or its precision instead of the sea.
inline constexpr std::array<std::string_view, 3> SeaDebugNames{"Off", "Tiles", "Precision"};
int SeaDebug();
// Limited to 0..2.
void SeaDebug(int mode);

void SetSeaLight();
void SetSeaTint();
void SetNightPar(bool on);
void SeaLightDefaults();

}  // namespace Korvane::DayNight
