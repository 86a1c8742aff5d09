// Shared meshes of simple shapes, centred on the origin, with normals and texture coordinates.
#pragma once

#include "engine/render/fwd.h"

namespace Korvane::Primitives {

// 1 x 1 in the x-y plane, facing the sky (-z); u grows with x and v with y.
const MeshPtr& Quad();
// 1 on each side.
const MeshPtr& Cube();
// 1 across.
const MeshPtr& Sphere();
// 1 across and 2 long, along y.
const MeshPtr& Cylinder();
// One triangle with no area and only positions, never culled. The software renderer compiles the
// code for a shader and its state at their first draw, which this can make before they are seen.
const MeshPtr& Primer();

}  // namespace Korvane::Primitives
