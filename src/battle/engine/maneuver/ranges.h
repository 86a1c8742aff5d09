// The distance at which a fleet means to fight.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

double RangeM(const ManeuverV2& v2, const MV2Fleet& fleet, FleetRange range);

// Sets the working distance of a passive or a defensive doctrine: out of reach, or as far off as
// the guns still pierce.
void DocRange(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
