// Running from a boarder.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// She runs once her lookout has seen him, if she can and would not rather fight.
void ConsiderEvading(ManeuverV2& v2, BMShip& ship, const BMShip& boarder);

bool StillChased(const ManeuverV2& v2, const BMShip& ship);
void EndEvade(ManeuverV2& v2, BMShip& ship);

void EvadeCourse(const ManeuverV2& v2, BMShip& ship);

}  // namespace Korvane::Battle
