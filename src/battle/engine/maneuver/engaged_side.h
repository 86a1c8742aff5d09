// Which broadside a fleet or a free ship turns to the enemy: the one that needs the least turning
// and can be sailed. Port wins a tie.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Sets the fleet's `side`. It must have an enemy.
void ChooseSide(const ManeuverV2& v2, MV2Fleet& fleet, const BMShip& head);

int FreeSide(const ManeuverV2& v2, const BMShip& ship, const BMShip& target, double wantM);

}  // namespace Korvane::Battle
