// One volley: a group of guns firing the same shot at the same ship.
#pragma once

#include "battle/engine/fire/line_of_fire.h"

namespace Korvane::Battle {

struct GunGroup {
    BMShip& shooter;
    BMShip& target;
    const Guns& guns;  // Not empty.
    bool chain = false;
    bool salvo = false;  // A whole broadside fired at the word.
};

// In milliradians: what crew, sea, smoke and distance make of their aim.
Gunnery::SpreadOut SpreadOf(BattleRun& run, const GunGroup& group);

// Flies the balls, starts the guns reloading, and tells the run's hook. The hits have yet to count.
Pending FireGroup(BattleRun& run, const GunGroup& group);

}  // namespace Korvane::Battle
