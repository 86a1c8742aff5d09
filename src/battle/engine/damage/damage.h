// What the hits of a volley do to the ship that they strike, and when.
#pragma once

#include "battle/engine/battle_run.h"

namespace Korvane::Battle {

// To her hull, rigging, masts, rudder and crew. It may set her on fire or blow her up.
void Apply(BattleRun& run, const Pending& volley);

// Lands every volley in flight that is due by `time`. Those that come too late for a wreck are
// lost.
void LandFlight(BattleRun& run, double time);
void FlushFlight(BattleRun& run);

}  // namespace Korvane::Battle
