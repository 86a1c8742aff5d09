// A fleet on one heading. Synchronised, it keeps its spacing and turns all together to hold its
// distance from the enemy.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Each second: the heading and speed of a synchronised line.
void SyncCourse(const ManeuverV2& v2, MV2Fleet& fleet);

void CommonCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

// Lies to, broadside to the nearest enemy.
void HeaveCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

}  // namespace Korvane::Battle
