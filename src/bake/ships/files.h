// The three files that each ship becomes.
#pragma once

#include "bake/ships/ship.h"

#include <string>

namespace Korvane::Shipwright {

// "ship_<model>_<part>", with the role as a tail on the parts that the game finds by it.
std::string NodeName(const Design& design, const Part& part);

// Standard binary glTF: y up, right-handed, the bow towards +z.
std::string ModelGlb(const Ship& ship);

// For the client: how the sails move, where the guns stand, where the crew can walk.
std::string PartsJson(const Ship& ship);

// For the battle engine: what stops a ball, and what lies behind it.
std::string HitGeometryJson(const Ship& ship);

}  // namespace Korvane::Shipwright
