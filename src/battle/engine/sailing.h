// The ships' part in one step of a run: trimming, steering, moving, colliding and boarding, by the
// manoeuvre model where there is one and by the plain rules otherwise.
#pragma once

namespace Korvane::Battle {

class BattleRun;

// `step` counts from 0 within the turn.
void SailShips(BattleRun& run, int step, double dt);

}  // namespace Korvane::Battle
