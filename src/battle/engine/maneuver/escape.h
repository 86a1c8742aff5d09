// The heading on which a retreating fleet or a convoy gets away fastest.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

double EscapeCourse(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
