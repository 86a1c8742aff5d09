// Gun crews tire: by the turn, or with the Stamina switch by the second.
#pragma once

#include "battle/engine/bm_ship.h"

namespace Korvane::Battle {

// After each turn.
void TireOrRest(BMShip& ship);

// In each step, with Stamina on.
void StaminaStep(BMShip& ship, double time, double dt);

// How well the crews of that battery work: 1 when they are fresh, a half when they are spent.
double Effort(const BMShip& ship, GunKind kind);

}  // namespace Korvane::Battle
