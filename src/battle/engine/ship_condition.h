// How a ship's state tells on her: her speed, her masts, her crew's spirit, and fire on board.
#pragma once

#include "battle/engine/bm_ship.h"

namespace Korvane::Battle {

// Sets her top speed, turn rate and acceleration. Call it after changing her skills or her state.
void UpdateKinematics(BMShip& ship);

// The closest to the wind that she can sail; 0 under oars.
double NoGo(const BMShip& ship);
// The course, or the close-hauled one on its side when she or her fleet cannot point so high.
double ClampNoGo(const BMShip& ship, double courseDeg, double windFromDeg);

// Shares her rigging among the masts that her model has.
void MastInit(BMShip& ship);
// The most rigging that her standing masts can carry.
double RigCapMasts(const BMShip& ship);
void MastBreak(BMShip& ship, int mast);

bool MorHas(const BMShip& ship);
// How much slower a shaken crew works: 1 or more.
double MorMul(const BMShip& ship);
// At 0 the crew panics.
void MorAdd(BMShip& ship, double change);

// The crew fights the fire; one that lasts or grows reaches the magazine.
void FireStep(BMShip& ship, double dt);
bool SmallPowderRoom(const BMShip& ship);

}  // namespace Korvane::Battle
