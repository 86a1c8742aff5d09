// Whom a fleet fights. The lists are the fleet's own and hold for the current second: do not keep
// them.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Every enemy who fights; with `engagedOnly`, those of the enemy fleet that it engages, or all of
// them when none of those is left.
const ShipList& Enemies(const ManeuverV2& v2, MV2Fleet& fleet, bool engagedOnly);

// The ordered focus, while she is an enemy who fights.
BMShip* FocusOf(const ManeuverV2& v2, const MV2Fleet& fleet);

// What the fleet steers by: its focus alone, or else the engaged enemies.
const ShipList& Aim(const ManeuverV2& v2, MV2Fleet& fleet);

// The first of equals; null for an empty list.
BMShip* NearestEnemy(const Vec2d& point, const ShipList& enemies);

// Chooses the enemy fleet to engage this turn.
void PickEnemy(ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
