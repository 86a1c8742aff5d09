// Which tactic, range, manoeuvre and execution are in force. The doctrine overrides an order, an
// order the computer admiral, and he the habits of the fleet's role.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

void Orders(ManeuverV2& v2, MV2Fleet& fleet);

// Whether its commander has said anything at all.
bool HasOrders(const MV2Fleet& fleet);

}  // namespace Korvane::Battle
