// Boarding in a resolved battle: grappling, then a melee that lasts until one side gives way.
#pragma once

namespace Korvane::Battle {

class BattleSim;
struct BFleet;

// One turn of boarding. Does nothing unless the two fleets lie at point-blank range.
void DoBoard(BattleSim& sim, BFleet& boarder, BFleet& target);

}  // namespace Korvane::Battle
