// Repairs under fire in a resolved battle.
#pragma once

namespace Korvane::Battle {

class BattleSim;
struct BFleet;

// Rigging is slow to mend at sea: the share of its full repair rate that a crew reaches.
constexpr float RigRepairMul = 0.25f;

// One turn of work on every ship that still fights.
void DoRepair(BattleSim& sim, BFleet& fleet);

}  // namespace Korvane::Battle
