// Hulls that touch under the manoeuvre model.
#pragma once

namespace Korvane::Battle {

class ManeuverV2;
struct BMShip;

// Whether the two are grappled to each other.
bool Lashed(const BMShip& a, const BMShip& b);

// Pushes hulls apart, and slows and damages those that ran into each other.
void Collide(ManeuverV2& v2);

}  // namespace Korvane::Battle
