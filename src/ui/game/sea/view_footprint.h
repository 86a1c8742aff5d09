// The part of the sea that the main camera shows, which the minimap outlines.
#pragma once

#include "core/vector.h"

#include <vector>

namespace Korvane::GameUI {

// Fills `points` with the points of the map round the screen's edge; where that shows sky or haze,
// the farthest that can be seen. Without a camera, or a screen to speak of, leaves it empty.
bool ViewFootprint(std::vector<Vec2>& points);

}  // namespace Korvane::GameUI
