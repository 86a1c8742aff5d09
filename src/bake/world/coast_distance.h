// Signed distance to the coast, measured on the land mask.
#pragma once

#include "bake/world/raster.h"

namespace Korvane::Bake {

class LandMask;

// Sample (column, row) is the mask's square at (west + column * stride, south + row * stride).
struct MaskWindow {
    int west = 0;
    int south = 0;
    int columns = 0;
    int rows = 0;
    int stride = 1;
};

// Map units from each sample to the coast, positive on land and limited to `reach` (under 250).
Raster<float> CoastDistance(const LandMask& mask, const MaskWindow& window, int reach);

}  // namespace Korvane::Bake
