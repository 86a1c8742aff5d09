// Triangles in memory. Needs no graphics device, and may be built on any thread.
//
// A triangle's front is the side to which cross(b - a, c - a) points: seen from there, in our
// left-handed world, its corners run clockwise.
#pragma once

#include "core/color.h"
#include "engine/scene/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Korvane {

// A run of indices that is drawn with a material of its own.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct RayHit {
    float distance = 0;
    Vec3 point{0.0f};
    // Of unit length, on the side the ray came from.
    Vec3 normal{0.0f};
    int triangle = 0;
};

struct MeshData {
    std::vector<Vec3> positions;
    // Each of these four is empty or as long as `positions`. A shader reads a missing colour as
    // white and the others as zero.
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec4> uv0;
    std::vector<Vec4> uv1;

    // Sent to the device as 16 bits when the vertices are few enough.
    std::vector<uint32_t> indices;
    // Empty means one, of all the indices.
    std::vector<SubMesh> subMeshes;

    // Keeps the memory, for a mesh that is rebuilt every frame.
    void Clear();
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // The corners in order around the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Adds another mesh's triangles, transformed. A stream that only one of them has is filled up
    // with its default.
    void Append(const MeshData& other, const Mat4& transform);
    // Smooth normals, from the triangles that share each vertex.
    void ComputeNormals();

    // The streams' lengths agree, and every index and sub-mesh is in range.
    bool Valid() const;
    // The nearest triangle along the ray, from either side.
    std::optional<RayHit> Cast(const Ray& ray, float maxDistance) const;
};

}  // namespace Korvane
