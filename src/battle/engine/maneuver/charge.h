// A line that is too far off bears down in line abreast, and forms column again when it arrives.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Each second, with the line's distance from the enemy. Returns whether it is charging.
bool ChargeState(const ManeuverV2& v2, MV2Fleet& fleet, double distance);

void AbreastCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

}  // namespace Korvane::Battle
