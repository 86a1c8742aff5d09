// Advances the weather in every frame, and draws it for whichever view holds the screen: the deck,
// the map, the harbour or the battle film.
#pragma once

namespace Korvane::WeatherView {

void Boot();

}  // namespace Korvane::WeatherView
