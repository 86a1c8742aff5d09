// Coarser copies of a mesh, for drawing it where it is small in the picture.
//
// A copy keeps the mesh's vertices and drops triangles by folding edges, so that every vertex
// keeps its colour, normal and texture point. Its error is the furthest that its surface strays
// from the full one, in the mesh's own units: where that spans less than a pixel, the copy draws
// the same picture.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace Korvane {

struct CoarserTriangles {
    std::vector<uint32_t> indices;
    float error = 0;
};

// Keeps about `share` of the triangles, or more where fewer would stray further than `maxError`.
// Where a few tries cannot keep within it, the error says how far the last strays.
// The edges of open sheets, where one part meets the next, stay where they are. A mesh with
// sub-meshes, or with too few triangles to gain, keeps all of them.
CoarserTriangles Coarsen(const MeshData& mesh, float share, float maxError);

struct MeshLevel {
    MeshPtr mesh;
    float error = 0;
};

struct LevelAim {
    float share;
    float maxError;
};

// A coarser copy of `mesh` for each aim, ordered for the vertex cache, where it shades at least a
// tenth fewer vertices than the one before it. None comes in nearer than the one before it.
std::vector<MeshLevel> CoarserLevels(const MeshData& mesh, std::span<const LevelAim> aims,
                                     const std::string& name);

// What to draw where a metre spans `pixelsPerMetre`: the coarsest level whose error spans at most
// a pixel, else `full`.
MeshPtr WithinAPixel(const MeshPtr& full, std::span<const MeshLevel> levels, float pixelsPerMetre);

}  // namespace Korvane
