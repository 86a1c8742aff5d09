// What a ship or a fleet is worth in a fight, and what an enemy takes it to be worth.
#pragma once

#include <span>

namespace Korvane::Battle {

struct BMShip;

// The seconds that her guns take to reload with a fresh, full crew.
double BaseReloadS(const BMShip& ship);

// Her weight of fire, and how much she can take.
double ShipOff(const BMShip& ship);
double ShipDur(const BMShip& ship);
double ShipStrength(const BMShip& ship);

// Of the ships that are still in the battle.
double FleetPower(std::span<const BMShip* const> ships);
double FleetStrength(std::span<const BMShip* const> ships);

// The other ship's strength over the observer's, as a captain of his skill judges it.
double EstStrengthRatio(const BMShip& observer, const BMShip& other, double timeS);

}  // namespace Korvane::Battle
