// Line ahead: the head steers by the enemy, and each of the others follows the wake before her.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

struct Leader;

void ColumnCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

// Sets her course and sail to keep her gap along the leader's wake, `starboardM` to one side of it.
void WakeFollow(const ManeuverV2& v2, BMShip& ship, const Leader& leader, double starboardM);

}  // namespace Korvane::Battle
