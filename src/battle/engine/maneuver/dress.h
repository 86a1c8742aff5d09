// The last step of a plan tells the rest of the engine what each ship is about: her move order,
// her oars, and the target and shot that the fleet's orders call for.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

void Dress(ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
