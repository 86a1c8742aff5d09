// The order to sail to a point and hold a heading there.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Each second while the order is live: notes arrival, and sets the fleet's heading.
void GotoSecond(const ManeuverV2& v2, MV2Fleet& fleet);

void GotoHeadCourse(const ManeuverV2& v2, BMShip& head, const MV2Fleet& fleet);

// An aggressive fleet that is sent to where an enemy lies takes it as an order to board her.
BMShip* GotoEnemyAtPoint(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
