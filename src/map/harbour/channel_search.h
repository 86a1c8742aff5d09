// Finds a way over the water between two nearby points of the coast field.
#pragma once

#include "core/vector.h"

#include <optional>
#include <vector>

namespace Korvane::HarborPilot {

// Only the points at which the way turns: neither end, and so none where it runs straight. Nothing
// when there is no way, or the two lie more than some 400 units apart.
std::optional<std::vector<Vec2>> AStar(Vec2 from, Vec2 to);

}  // namespace Korvane::HarborPilot
