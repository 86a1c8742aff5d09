// Drawing a mesh for one frame, without a scene object. Call these from an update or from
// Camera::BeforeRender. The draws are culled and sorted with everything else.
#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/geometry.h"

#include <span>

namespace Korvane {

struct DrawOptions {
    int layer = 0;
    // Null means every camera that sees the layer.
    const Camera* camera = nullptr;
    // Copied by the call, so one set can be changed and passed again.
    const ShaderValues* overrides = nullptr;
    int subMesh = 0;
    int sortingOrder = 0;
};

// Placement() makes the matrix.
void DrawMesh(const MeshPtr& mesh, const MaterialPtr& material, const Mat4d& toWorld,
              const DrawOptions& options = {});

// Any number of copies in one draw, with any shader. Each copy is culled by itself. The matrices
// are copied by the call, and must not mirror if the material culls faces.
void DrawInstanced(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> toWorld,
                   const DrawOptions& options = {});

}  // namespace Korvane
