// The plain helmsman, for ships that no manoeuvre model drives: each follows her own move order and
// turns away from what lies in her path.
#pragma once

#include "battle/engine/battle_run.h"

namespace Korvane::Battle {

// The heading that her order asks for. Without a target she keeps her own.
double Desired(const BattleRun& run, const BMShip& ship, const BMShip* target);

// Changes the wanted headings and sail caps, which are in the order of the run's ships.
void AvoidSteer(BattleRun& run, std::span<double> want, std::span<double> sailCap);

}  // namespace Korvane::Battle
