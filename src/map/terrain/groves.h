// Where trees stand. It depends on the land alone, so a place always has the same ones.
#pragma once

#include "core/vector.h"
#include "map/terrain/tree_meshes.h"

#include <vector>

namespace Korvane {

inline constexpr float ForestChunk = 16;  // the side of the squares that are planted at a time

struct Tree {
    TreeKind kind = TreeKind::Broad;
    Mat4 toWorld{1.0f};
};

// `chunk` counts squares from the map's origin, and may lie beyond the date line.
std::vector<Tree> PlantChunk(Vec2i chunk);

}  // namespace Korvane
