// The breakthrough formation: two ranks abreast, the stoutest ships in front.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Whether a fleet on a common heading sails so, by its doctrine or by a move order.
bool InTwoRanks(const ManeuverV2& v2, const MV2Fleet& fleet);

// Each second, so that losses and damage reorder the ranks at once.
void BreakSlots(MV2Fleet& fleet);

void BreakFormCourse(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet);

}  // namespace Korvane::Battle
