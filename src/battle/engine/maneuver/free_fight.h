// A ship that fights on her own: she picks a target, and circles it or crosses its stern.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

void FreeCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

}  // namespace Korvane::Battle
