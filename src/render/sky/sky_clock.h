// The astronomy: the hour, the season, and the places of the sun and the moon.
#pragma once

namespace Korvane::DayNight {

// Sets the hour, and the directions and phases of day_night.h, for a place on the globe.
void PlaceSunAndMoon(float lat, float lon);

}  // namespace Korvane::DayNight
