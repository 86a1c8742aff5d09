// Hulls that touch under the manoeuvre model. A hull is a rectangle.
#pragma once

#include "core/vector.h"

#include <optional>

namespace Korvane::Battle {

class ManeuverV2;
struct BMShip;

struct HullContact {
    Vec2d normal;  // From the first ship towards the second.
    double depth = 0;
};

std::optional<HullContact> Sat(const BMShip& a, const BMShip& b);

// Whether the two are grappled to each other.
bool Pair(const BMShip& a, const BMShip& b);

// Pushes hulls apart, and slows and damages those that ran into each other.
void Collide(ManeuverV2& v2);

}  // namespace Korvane::Battle
