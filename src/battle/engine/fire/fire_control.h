// The guns' part in one step of a run. Each ship in turn reloads, picks a target for each battery,
// lays it and fires. No hit counts and no smoke hides anyone until all have had their turn.
#pragma once

#include "battle/engine/battle_run.h"

namespace Korvane::Battle {

// Returns the volleys in the order in which they were fired.
std::vector<Pending> FireShips(BattleRun& run, double dt);

}  // namespace Korvane::Battle
