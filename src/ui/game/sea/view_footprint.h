// The part of the sea that the main camera shows, which the minimap outlines.
#pragma once

#include "core/vector.h"

#include <vector>

namespace Korvane::GameUI {

// The points of the map round the screen's edge; where that shows sky or haze, the farthest that
// can be seen. Empty without a camera.
std::vector<Vec2> ViewFootprint();

}  // namespace Korvane::GameUI
