// Paints the world's great deserts (red) and mountain ranges (green) on the land, with a pixel for
// each cell of the geography grids.
#pragma once

#include "engine/assets/image.h"

namespace Korvane {

class WorldMap;

Image PaintBiomes(const WorldMap& grid);

}  // namespace Korvane
