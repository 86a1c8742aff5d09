// A damaged ship shelters behind her fleet until she is repaired, or can be repaired no further.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Once a turn. Returns whether she leaves the fight.
bool ConsiderWithdrawing(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet);

// Once a turn, for a ship that has withdrawn.
void ConsiderRejoining(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet);

void WithdrawCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

}  // namespace Korvane::Battle
