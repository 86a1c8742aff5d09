// The order of a mesh's triangles and vertices, for the vertex stage of the software renderer.
//
// That renderer shades a vertex once for each time that a draw names it after it has left a small
// cache: a slot for each index modulo 256, emptied before a triangle that would take it past
// 1,024 indices (measured with its count of vertex shader runs). A mesh whose neighbouring
// triangles come one after another, and whose vertices are numbered in the order that they are
// first used, has its shared corners shaded about once.
#pragma once

#include "engine/assets/mesh_data.h"

#include <span>

namespace Korvane {

// Orders the triangles within each sub-mesh, and then the vertices. The triangles of a sub-mesh
// keep their set but not their order, so leave a mesh alone whose triangles blend over each other
// in the order given, or whose vertices are edited by number afterwards. Vertices that no triangle
// uses are dropped.
void OrderForVertexCache(MeshData& mesh);

// How many vertices the software renderer shades to draw these indices once.
int ShadedVertices(std::span<const uint32_t> indices);

}  // namespace Korvane
