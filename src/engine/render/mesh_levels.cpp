#include "engine/render/mesh_levels.h"

#include <meshoptimizer.h>

namespace Korvane {
namespace {

constexpr size_t FewestTriangles = 8;
constexpr int Attempts = 4;

// The nearest point of a triangle to `p`, by the region of the triangle's plane that `p` lies over.
Vec3 NearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

// The furthest that a vertex which the coarse triangles leave out lies from their surface. The
// library's own error is measured against the planes of the full form, and falls short of this by
// up to a third.
float FurthestLeftOut(const MeshData& mesh, const std::vector<uint32_t>& coarse) {
    std::vector<bool> kept(mesh.positions.size());
    for (const uint32_t index : coarse)
        kept[index] = true;
    std::vector<std::array<Vec3, 3>> triangles;
    for (size_t index = 0; index + 2 < coarse.size(); index += 3) {
        const std::array<Vec3, 3> corners{mesh.positions[coarse[index]],
                                          mesh.positions[coarse[index + 1]],
                                          mesh.positions[coarse[index + 2]]};
        // One with no area covers nothing.
        if (Length(Cross(corners[1] - corners[0], corners[2] - corners[0])) > 1e-8f)
            triangles.push_back(corners);
    }
    float furthest = 0;
    for (const uint32_t index : mesh.indices) {
        if (kept[index]) continue;
        kept[index] = true;  // measured once
        const Vec3 p = mesh.positions[index];
        float nearest = INFINITY;
        // It raises the furthest only if every triangle lies further.
        for (size_t triangle = 0; triangle < triangles.size() && nearest > furthest; ++triangle) {
            const auto& [a, b, c] = triangles[triangle];
            nearest = Min(nearest, Distance(p, NearestOnTriangle(p, a, b, c)));
        }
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
        coarser.error = Max(relative * scale, FurthestLeftOut(mesh, coarser.indices));
        if (coarser.error <= maxError) break;
    }
    return coarser;
}

}  // namespace Korvane
