// What lifts and shakes crews over a battle. None of it applies unless MorOn is set.
#pragma once

#include "battle/engine/battle_run.h"

namespace Korvane::Battle {

// As a turn begins: crews recover, and panics that have run their course end.
void RallyCrews(BattleRun& run);

// As it ends: each ship lost in it costs her friends.
void MournLosses(BattleRun& run);

// Firing cheers the shooter. Returns the blow that the volley will be to the target.
double VolleyMorale(BMShip& shooter, BMShip& target, const HitReport& report, bool salvo);

}  // namespace Korvane::Battle
