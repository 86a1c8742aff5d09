// The sky without its storms: a seeded field of cloud and rain that drifts with the prevailing
// winds, wet where the climate is wet. It has no state.
#pragma once

#include "core/vector.h"
#include "model/weather_grid.h"

namespace Korvane {
class GameClock;
}

namespace Korvane::Server {

WeatherGrid::Cell FairWeatherAt(int seed, const GameClock& clock, Vec2 point);

}  // namespace Korvane::Server
