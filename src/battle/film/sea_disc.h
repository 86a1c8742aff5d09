// The battle's sea: a dense disc that follows the eye, so that its shader can find the sky and the
// haze at its vertices and bend the far sea down over the curve of the earth. Most of it lies
// beside or behind the camera, so only the blocks of it that may show are sent to be drawn.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"

#include <vector>

namespace Korvane::Battle {

class SeaDisc {
public:
    SeaDisc();

    // Centred on the object's origin, at the sea's level; the same mesh serves both seas.
    const MeshPtr& GetMesh() const { return mesh_; }

    // Keeps the triangles of the blocks that may lie in the camera's picture, with the disc's
    // centre under the eye at `eyeHeight` above the sea, and the sea bent down by `curve` times
    // the square of the distance from the eye, as the shader bends it.
    void KeepInSight(const Camera& camera, float eyeHeight, float curve);

private:
    MeshData whole_;
    // Runs of whole_'s indices, a block each, with the corners that stand for its surface.
    std::vector<SubMesh> blocks_;
    std::vector<std::vector<Vec2>> outlines_;
    std::vector<bool> shown_;
    MeshPtr mesh_;
};

}  // namespace Korvane::Battle
