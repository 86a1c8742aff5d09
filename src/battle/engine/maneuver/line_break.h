// A column cuts through the enemy's line. Its head finds the gap, and the rest follow her wake.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

void BreakCourse(const ManeuverV2& v2, BMShip& head, MV2Fleet& fleet);

// The first half is reaching the gap, the second getting clear beyond it.
double BreakProgress(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
