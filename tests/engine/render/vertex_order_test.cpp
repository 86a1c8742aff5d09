#include "engine/render/vertex_order.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Korvane {
namespace {

TEST(VertexOrder, ShadedVerticesFollowTheSoftwareRenderersCache) {
    std::vector<uint32_t> repeated;
    // 1,026 indices: the cache is emptied before the last triangle.
    for (int triangle = 0; triangle < 342; ++triangle)
        repeated.insert(repeated.end(), {0, 1, 2});
    const struct {
        std::vector<uint32_t> indices;
        int shaded;
    } cases[] = {
        {{0, 1, 2, 0, 1, 2}, 3}, {{0, 1, 2, 2, 1, 3}, 4},
        {{0, 256, 0}, 3},  // one slot for both
        {repeated, 6},           {{}, 0},
    };
    for (const auto& [indices, shaded] : cases)
        EXPECT_EQ(ShadedVertices(indices), shaded) << indices.size() << " indices";
}

constexpr int Side = 60;

// A square of quads, each vertex coloured by its place, whose southern and northern halves are
// sub-meshes, each with its triangles shuffled; then one vertex that no triangle uses.
MeshData ShuffledGrid() {
    MeshData grid;
    for (int y = 0; y <= Side; ++y) {
        for (int x = 0; x <= Side; ++x) {
            grid.positions.emplace_back(x, y, 0);
            grid.colors.emplace_back(x / float{Side}, y / float{Side}, 0);
        }
    }
    const auto at = [](int x, int y) { return static_cast<uint32_t>(y * (Side + 1) + x); };
    Random random(7);
    for (const int southOfHalf : {0, Side / 2}) {
        std::vector<std::array<uint32_t, 3>> triangles;
        for (int y = southOfHalf; y < southOfHalf + Side / 2; ++y) {
            for (int x = 0; x < Side; ++x) {
                triangles.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
                triangles.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
            }
        }
        random.Shuffle(triangles);
        const auto first = static_cast<uint32_t>(grid.indices.size());
        for (const auto& [a, b, c] : triangles)
            grid.AddTriangle(a, b, c);
        grid.subMeshes.push_back({first, static_cast<uint32_t>(grid.indices.size()) - first});
    }
    grid.positions.emplace_back(-1, -1, 0);
    grid.colors.push_back(Colors::White);
    return grid;
}

// A sub-mesh's triangles as their corners' places and colours, each turned to start at its
// least corner, so that the winding counts but not the corner it starts from.
std::vector<std::array<float, 18>> Corners(const MeshData& mesh, SubMesh range) {
    std::vector<std::array<float, 18>> triangles;
    for (uint32_t at = range.firstIndex; at < range.firstIndex + range.indexCount; at += 3) {
        std::array<std::array<float, 6>, 3> corners;
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t vertex = mesh.indices[at + corner];
            const Vec3 place = mesh.positions[vertex];
            const Color color = mesh.colors[vertex];
            corners[corner] = {place.x, place.y, place.z, color.r, color.g, color.b};
        }
        std::ranges::rotate(corners, std::ranges::min_element(corners));
        std::array<float, 18> flat;
        for (int corner = 0; corner < 3; ++corner)
            std::ranges::copy(corners[corner], flat.begin() + 6 * corner);
        triangles.push_back(flat);
    }
    std::ranges::sort(triangles);
    return triangles;
}

TEST(VertexOrder, OrderedMeshHasTheSameTrianglesInEachSubMeshAndShadesFewerVertices) {
    MeshData mesh = ShuffledGrid();
    const MeshData before = mesh;

    OrderForVertexCache(mesh);

    ASSERT_TRUE(mesh.Valid());
    EXPECT_EQ(mesh.positions.size(), before.positions.size() - 1);
    for (const SubMesh& range : mesh.subMeshes)
        EXPECT_EQ(Corners(mesh, range), Corners(before, range));
    const auto triangles = static_cast<int>(mesh.indices.size() / 3);
    EXPECT_GT(ShadedVertices(before.indices), 2 * triangles);
    EXPECT_LT(ShadedVertices(mesh.indices), triangles * 3 / 4);
}

}  // namespace
}  // namespace Korvane
