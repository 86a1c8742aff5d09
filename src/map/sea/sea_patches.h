// A polar grid as a mesh, cut into patches so that only those in view need be drawn.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "map/sea/sea_grid.h"

#include <array>
#include <vector>

namespace Korvane {

struct SeaPatch {
    MeshPtr mesh;
    float innerRadius = 0;
    float outerRadius = 0;
    // The corners of a polygon that encloses it, from the grid's centre.
    std::array<Vec2, 4> corners{};
    // And a circle that does.
    Vec2 center{0};
    float reach = 0;

    // From the outline of its corners; 0 inside.
    float DistanceTo(Vec2 point) const;
};

// Neighbours have the very same vertices along their edge, so no crack opens between them.
std::vector<SeaPatch> CutIntoPatches(const SeaWaves::PolarGrid& grid);

}  // namespace Korvane
