// Working round the enemy until the fleet lies to windward of him, and within reach.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Once a turn: notes where the fleet began, and whether it has won the gage.
void PlanGage(const ManeuverV2& v2, MV2Fleet& fleet);

// Each second: sets the common heading.
void WeatherGage(const ManeuverV2& v2, MV2Fleet& fleet);

double GageProgress(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
