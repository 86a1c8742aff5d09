// Whether a ship's guns can be brought on another: range, arcs, smoke, and friends in the way.
#pragma once

#include "battle/engine/battle_run.h"

namespace Korvane::Battle {

using Guns = std::vector<GunMount*>;

inline bool IsEnemyOf(const BMShip& ship, const BMShip* other) {
    return other && other->team != ship.team && other->InBattle();
}

inline bool Smoked(const BattleRun& run, const BMShip& ship) {
    return ship.smokeUntil > run.time;
}

// Whether her gunners turn from a target that is hidden in smoke.
bool MindsSmoke(const BMShip& ship);

// The share of her range and her arcs that her crew knows how to use.
double PerceptK(const BMShip& ship);

// In range, and in the arc of one of these guns.
bool SecReach(const BMShip& ship, const Guns& guns, const BMShip& enemy);
// The same for any of her guns, with `share` of her range and arcs.
bool Reaches(const BMShip& ship, const BMShip& enemy, double share = 1);
// Whether she could bring a gun on the enemy now, as far as she can judge range and arcs.
inline bool ReachNow(const BMShip& ship, const BMShip& enemy) {
    return Reaches(ship, enemy, PerceptK(ship));
}

// No friend lies across the line, nearer than the enemy.
bool SecClear(const BattleRun& run, const BMShip& ship, const BMShip& enemy);

// How nearly some third ship masks the enemy, from 0 to 1.
double OcclusionOf(const BattleRun& run, const BMShip& ship, const BMShip& enemy);

}  // namespace Korvane::Battle
