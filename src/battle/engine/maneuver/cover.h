// A sound ship puts herself between a damaged friend and the nearest enemy.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Once a turn, for a ship that is covering: she goes back to her fleet when the need has passed.
void ReviewCover(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

// Once a turn, after the captains have decided: finds cover for every ship that needs it.
void AssignCover(ManeuverV2& v2);

void CoverCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

}  // namespace Korvane::Battle
