// The coarse picture of the world's waters that a thin client draws in place of the map.
#pragma once

#include "navigation/chart.h"
#include "protocol/session_lines.h"

namespace Korvane::Server {

// Cells of the grid along a pixel's side.
inline constexpr int CellsToPixel = 10;

// A pixel is land where most of its cells are, shallow where any water of it is shallow or any
// land lies in it, and deep otherwise.
Wire::WorldPicture PictureOf(const Chart& chart);

}  // namespace Korvane::Server
