#include "engine/render/mesh_levels.h"

#include "engine/render/mesh.h"
#include "engine/render/vertex_order.h"

#include <meshoptimizer.h>

namespace Korvane {
namespace {

constexpr size_t FewestTriangles = 8;
constexpr int Attempts = 4;
constexpr float LeastSaving = 0.1f;
constexpr size_t NearRings = 2;

using Triangle = std::array<Vec3, 3>;

float DistanceTo(Vec3 p, const Triangle& triangle) {
    return Distance(p, NearestOnTriangle(p, triangle[0], triangle[1], triangle[2]));
}

// The furthest that a vertex which the coarse triangles leave out lies from their surface, if that
// is further than `least`; a measure beyond `enough` may stop there. The library's own error is
// measured against the planes of the full form, and falls short of this by up to a third.
float FurthestLeftOut(const MeshData& mesh, const std::vector<uint32_t>& coarse, float least,
                      float enough) {
    const size_t vertices = mesh.positions.size();
    std::vector<std::vector<uint32_t>> neighbours(vertices);
    for (size_t index = 0; index + 2 < mesh.indices.size(); index += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            neighbours[mesh.indices[index + corner]].push_back(
                mesh.indices[index + (corner + 1) % 3]);
            neighbours[mesh.indices[index + (corner + 1) % 3]].push_back(
                mesh.indices[index + corner]);
        }
    }
    std::vector<Triangle> triangles;
    std::vector<std::vector<uint32_t>> touching(vertices);  // the coarse triangles at a vertex
    for (size_t index = 0; index + 2 < coarse.size(); index += 3) {
        const Triangle corners{mesh.positions[coarse[index]], mesh.positions[coarse[index + 1]],
                               mesh.positions[coarse[index + 2]]};
        // One with no area covers nothing.
        if (Length(Cross(corners[1] - corners[0], corners[2] - corners[0])) <= 1e-8f) continue;
        for (int corner = 0; corner < 3; ++corner)
            touching[coarse[index + corner]].push_back(static_cast<uint32_t>(triangles.size()));
        triangles.push_back(corners);
    }
    std::vector<bool> measured(vertices);
    for (const uint32_t index : coarse)
        measured[index] = true;  // it lies on the coarse surface
    float furthest = least;
    std::vector<uint32_t> around;
    for (const uint32_t index : mesh.indices) {
        if (furthest > enough) break;
        if (measured[index]) continue;
        measured[index] = true;
        const Vec3 p = mesh.positions[index];
        // The triangles of the vertices that it was folded into, a few edges away, are most
        // likely the nearest; the rest need be searched only if those lie further than the
        // furthest so far.
        float nearest = INFINITY;
        around.assign(1, index);
        for (size_t ring = 0, from = 0; ring < NearRings; ++ring) {
            const size_t to = around.size();
            for (size_t at = from; at < to; ++at) {
                for (const uint32_t next : neighbours[around[at]]) {
                    for (const uint32_t triangle : touching[next])
                        nearest = Min(nearest, DistanceTo(p, triangles[triangle]));
                    around.push_back(next);
                }
            }
            from = to;
        }
        for (size_t triangle = 0; triangle < triangles.size() && nearest > furthest; ++triangle)
            nearest = Min(nearest, DistanceTo(p, triangles[triangle]));
        furthest = Max(furthest, nearest);
    }
    return furthest;
}

}  // namespace

CoarserTriangles Coarsen(const MeshData& mesh, float share, float maxError) {
    const size_t triangles = mesh.indices.size() / 3;
    if (mesh.subMeshes.size() > 1 || triangles < FewestTriangles || !mesh.Valid())
        return {mesh.indices, 0};
    const float* positions = &mesh.positions[0].x;
    const size_t count = mesh.positions.size();
    // The library measures in the mesh's size.
    const float scale = meshopt_simplifyScale(positions, count, sizeof(Vec3));
    if (scale <= 0) return {mesh.indices, 0};
    const auto target = static_cast<size_t>(static_cast<float>(triangles) * share) * 3;
    CoarserTriangles coarser;
    // The library's bound is on its own measure, so a copy that strays further is made again,
    // held more tightly.
    float bound = maxError;
    for (int attempt = 0; attempt < Attempts; ++attempt, bound /= 2) {
        coarser.indices.resize(mesh.indices.size());
        float relative = 0;
        const size_t kept = meshopt_simplify(
            coarser.indices.data(), mesh.indices.data(), mesh.indices.size(), positions, count,
            sizeof(Vec3), target, bound / scale, meshopt_SimplifyLockBorder, &relative);
        coarser.indices.resize(kept);
        const bool last = attempt == Attempts - 1;
        coarser.error =
            FurthestLeftOut(mesh, coarser.indices, relative * scale, last ? INFINITY : maxError);
        if (coarser.error <= maxError) break;
    }
    return coarser;
}

std::vector<MeshLevel> CoarserLevels(const MeshData& mesh, std::span<const LevelAim> aims,
                                     const std::string& name) {
    std::vector<MeshLevel> levels;
    int shaded = ShadedVertices(mesh.indices);
    for (const LevelAim& aim : aims) {
        CoarserTriangles triangles = Coarsen(mesh, aim.share, aim.maxError);
        const int levelShaded = ShadedVertices(triangles.indices);
        if (levelShaded > (1 - LeastSaving) * shaded) continue;
        shaded = levelShaded;
        MeshData coarse = mesh;
        coarse.indices = std::move(triangles.indices);
        OrderForVertexCache(coarse);
        const float error = Max(triangles.error, levels.empty() ? 0 : levels.back().error);
        levels.push_back({Mesh::Create(std::move(coarse), name), error});
    }
    return levels;
}

MeshPtr WithinAPixel(const MeshPtr& full, std::span<const MeshLevel> levels, float pixelsPerMetre) {
    MeshPtr chosen = full;
    for (const MeshLevel& level : levels) {
        if (level.error * pixelsPerMetre > 1) break;
        chosen = level.mesh;
    }
    return chosen;
}

}  // namespace Korvane
