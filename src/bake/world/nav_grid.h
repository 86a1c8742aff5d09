// The navigation grid, for the recipes that need "nav_grid".
#pragma once

#include "bake/recipe.h"
#include "bake/world/raster.h"
#include "navigation/world_map.h"

namespace Korvane::Bake {

inline constexpr std::string_view NavGridFile = "nav_grid.bin";

// Cells that belong to something are 1, the others 0.
using CellSet = Raster<uint8_t>;

WorldMap LoadNavGrid(const Job& job);

// `start`, and every cell that `belongs` and can be reached from it through the sides of such
// cells.
CellSet Flood(GridCell start, const std::function<bool(GridCell)>& belongs);

// The water that a ship can reach from the Atlantic without cutting a corner.
CellSet MainWater(const WorldMap& grid);

// All the cells within `radius` columns and rows of this one are in the set.
bool IsSurrounded(const CellSet& cells, GridCell cell, int radius);

}  // namespace Korvane::Bake
