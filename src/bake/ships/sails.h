// Sails and the yards they hang from.
//
// A sail is a grid of cloths: v is 0 along its head and 1 along its foot, and all the points of
// one cloth share their u. So the game can furl any sail by drawing each point up its cloth.
#pragma once

#include "bake/ships/ship.h"

namespace Korvane::Shipwright {

struct Edge {
    Vec3 from;
    Vec3 to;

    Vec3 At(float share) const { return Lerp(from, to, share); }
    float Length() const { return Distance(from, to); }
};

// Adds the sail, bellied, with its hit shapes.
void BendSail(Ship& ship, Sail sail, Edge head, Edge foot);

// Adds a spar that turns with the sail of this name; it is thickest in the middle.
void CrossYard(Ship& ship, const std::string& sail, Edge yard);

}  // namespace Korvane::Shipwright
