// The one-off manoeuvres from turn to turn: winning the weather gage, reversing the line, breaking
// or raking the enemy's, and heaving to.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Begins, continues or ends the fleet's manoeuvre. Returns the formation that it needs, which is
// `wanted` when there is none to run. The fleet must have an enemy.
Formation PlanManeuver(const ManeuverV2& v2, MV2Fleet& fleet, Formation wanted);

// Brings `manActive` and `manProg` up to date.
void ManFlags(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
