// The formation in which a fleet carries out its orders this turn.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

void FleetPlan(ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
