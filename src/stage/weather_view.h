// The weather as it is shown, which the waves and the haze follow.
#pragma once

#include "core/hook.h"
#include "model/wind.h"
#include "navigation/sea.h"

namespace Korvane::WeatherView {

inline bool On = true;
inline bool Visibility = true;     // Bad weather shortens the view.
inline float VisNow = 1;           // 1 is clear.
inline bool ClipOverride = false;  // A recorded clip dictates the weather.

// At a point of the map. While these are not connected, the waves follow the world's own climate.
inline Hook<WindSample(Vec2)> ShownWind;
inline Hook<SeaState(Vec2)> ShownSea;

}  // namespace Korvane::WeatherView
