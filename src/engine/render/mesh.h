// Triangles that can be drawn. The data stays readable, and goes to the device when next drawn.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"
#include "engine/render/gl_object.h"

#include <optional>
#include <string>

namespace Korvane {

class Mesh {
public:
    static MeshPtr Create(MeshData data = {}, std::string name = {});

    Mesh(MeshData data, std::string name);

    const MeshData& Data() const { return data_; }
    // For changing the data. Ask again for each change; do not keep the reference.
    MeshData& Edit();
    // For a mesh whose vertices move every frame while its triangles stay: the next draw sends
    // only the positions, into the buffer that is already there. Keep their number.
    std::vector<Vec3>& EditPositions();

    // Around the positions, unless SetBounds has fixed them.
    const Bounds& GetBounds() const;
    // For a mesh that its shader moves, or that changes too often to be measured.
    void SetBounds(const Bounds& bounds);

    // Where a ray in the world first meets the mesh placed by `toWorld`. The direction must be of
    // unit length.
    std::optional<RayHit> CastPlaced(const Mat4d& toWorld, const Ray& ray, float maxDistance) const;

    int SubMeshCount() const;
    SubMesh GetSubMesh(int index) const;

    // The renderer's side: binds the vertex array, and answers false for data that is not Valid().
    bool Bind();
    bool HasWideIndices() const;
    // What the device shades to draw the sub-mesh once (see vertex_order.h). Worked out after
    // each change, at the first call.
    int ShadedVertices(int subMesh) const;

    std::string name;

private:
    void Send();
    void SendVertices(unsigned usage);
    void SendIndices(unsigned usage);
    void SendPositions();

    MeshData data_;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = true;
    bool boundsFixed_ = false;
    bool deviceStale_ = true;
    bool positionsStale_ = false;
    bool valid_ = true;
    // One for each sub-mesh, while the data stays as it is.
    mutable std::vector<int> shadedVertices_;
    GlObject vertexArray_;
    GlObject vertexBuffer_;
    GlObject indexBuffer_;
};

}  // namespace Korvane
