// How a ship moves under the manoeuvre model: what wind and oars give her, and how she answers
// her helm.
#pragma once

#include "battle/engine/maneuver/fleet_record.h"

namespace Korvane::Battle {

class ManeuverV2;

constexpr double NoWayV = 0.05;        // A speed too small to reckon with.
constexpr double SteerageSail = 0.05;  // With less she lies to.

// The speed that she can make on a heading.
double VCap(const ManeuverV2& v2, const BMShip& ship, double heading);

// None for an empty list.
std::optional<double> SlowestSpeed(const ManeuverV2& v2, const ShipList& ships, double heading);

// The sail that gives `speed` on a heading, at least `leastSail`. Full sail where she can make no
// way at all.
double SailFor(const ManeuverV2& v2, const BMShip& ship, double heading, double speed,
               double leastSail);

// Does nothing to a sailing ship.
void SetOarDash(BMShip& ship, bool dash);

// One step of a living ship. A grappled one drifts with her partner instead (melee.h).
void Move(const ManeuverV2& v2, BMShip& ship, double wantDeg, double cap, double dt);

// One step of a dead ship: she coasts to a stop, and goes down if her hull is gone.
void Hulk(const ManeuverV2& v2, BMShip& ship, double dt);

}  // namespace Korvane::Battle
