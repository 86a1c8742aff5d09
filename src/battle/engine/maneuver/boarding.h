// Choosing a prize and coming alongside her. What follows is in melee.h.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Once a turn: who boards whom.
void BoardPlan(ManeuverV2& v2);

// Each second: boarders give up a prize that is lost, and those who see them coming run.
void BoardSecond(ManeuverV2& v2, double dt);

void BoardCourse(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet);

// She gives up her approach, and does not try again for `coolS`.
void DropBoard(ManeuverV2& v2, BMShip& ship, double coolS);

}  // namespace Korvane::Battle
