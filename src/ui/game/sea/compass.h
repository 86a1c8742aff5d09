// The compass, whose rose turns so that the ship heads up, and the badges for wind and waves.
#pragma once

#include <string>

namespace Korvane::GameUI {

// A speed in km a second of play, as the knots that cover the same distance by the calendar.
float Knots(float kmPerSecond);
// The player's fleet's: "5.2 kn".
std::string SpeedText();

void DrawCompass();

}  // namespace Korvane::GameUI
