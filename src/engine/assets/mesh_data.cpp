/*
 * A mesh is a set of parallel vertex streams and a list of indices, three to a triangle. The
 * functions that add triangles do not check their indices; Valid does so for the whole mesh.
 * Append keeps the streams of two meshes in step, and Cast tries each triangle in turn.
 */
#include "engine/assets/mesh_data.h"

#include <algorithm>

namespace Korvane {
namespace {

// Has no least length, unlike Normalized: the cross product of two sides of 0.001 is about 1e-6
// long, and Normalized would make it zero.
Vec3 UnitOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : vector;
}

template <class T>
void AppendStream(std::vector<T>& stream, const std::vector<T>& added, size_t oldCount,
                  size_t newCount, const T& fallback) {
    if (stream.empty() && added.empty()) return;
    // Fills up the old vertices before adding, so that the new values line up with the new
    // positions. Three vertices without colours and four with them give three whites, then the
    // four.
    stream.resize(oldCount, fallback);
    stream.insert(stream.end(), added.begin(), added.end());
    stream.resize(newCount, fallback);
}

}  // namespace

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uv0.clear();
    uv1.clear();
    indices.clear();
    subMeshes.clear();
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

// `other` must not be this mesh, since its positions are read while these grow. Its sub-meshes are
// not taken over; ReadShape records its own.
void MeshData::Append(const MeshData& other, const Mat4& transform) {
    // Taken before any position is added, as it is what the new indices are shifted by.
    const auto first = static_cast<uint32_t>(positions.size());
    for (const Vec3& position : other.positions) {
        positions.emplace_back(transform * Vec4(position, 1));
    }
    const size_t count = positions.size();
    AppendStream(normals, other.normals, first, count, Vec3(0));
    AppendStream(colors, other.colors, first, count, Colors::White);
    AppendStream(uv0, other.uv0, first, count, Vec4(0));
    AppendStream(uv1, other.uv1, first, count, Vec4(0));

    const Mat3 axes(transform);
    // The inverse transpose keeps normals perpendicular to their faces under an uneven scale. It
    // needs a transform that can be inverted.
    const Mat3 forNormals = glm::transpose(glm::inverse(axes));
    for (size_t i = first; i < normals.size(); ++i)
        normals[i] = UnitOrZero(forNormals * normals[i]);

    // A mirror would turn the faces inside out.
    const size_t second = glm::determinant(axes) < 0 ? 2 : 1;
    // In a mirror the corners are taken as 0, 2, 1.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        AddTriangle(first + other.indices[i], first + other.indices[i + second],
                    first + other.indices[i + 3 - second]);
    }
}

void MeshData::ComputeNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions.at(indices[i]);
        // Its length is twice the triangle's area, so large triangles count for more in the sum.
        const Vec3 byArea =
            glm::cross(positions.at(indices[i + 1]) - a, positions.at(indices[i + 2]) - a);
        // The same indices have passed `at` above, and `normals` is as long as `positions`.
        for (size_t corner = i; corner < i + 3; ++corner)
            normals[indices[corner]] += byArea;
    }
    for (Vec3& normal : normals)
        normal = UnitOrZero(normal);
}

bool MeshData::Valid() const {
    const size_t count = positions.size();
    for (const size_t length : {normals.size(), colors.size(), uv0.size(), uv1.size()}) {
        if (length != 0 && length != count) return false;
    }
    for (const SubMesh& part : subMeshes) {
        // Widened first, as the sum of two 32-bit numbers could wrap and seem in range.
        if (size_t{part.firstIndex} + part.indexCount > indices.size()) return false;
    }
    // The maximum of an empty range is undefined, so that case is tested first.
    return indices.empty() || std::ranges::max(indices) < count;
}

std::optional<RayHit> MeshData::Cast(const Ray& ray, float maxDistance) const {
    std::optional<RayHit> nearest;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions.at(indices[i]);
        const Vec3 b = positions.at(indices[i + 1]);
        const Vec3 c = positions.at(indices[i + 2]);
        const auto distance = ray.HitTriangle(a, b, c);
        if (!distance || *distance > maxDistance) continue;
        // The limit shrinks with each hit, so what is left at the end is the nearest. Of two at
        // the same distance the later wins.
        maxDistance = *distance;
        const Vec3 normal = UnitOrZero(glm::cross(b - a, c - a));
        nearest =
            RayHit{*distance, ray.At(*distance),
                   glm::dot(normal, ray.direction) > 0 ? -normal : normal, static_cast<int>(i / 3)};
    }
    return nearest;
}

}  // namespace Korvane
