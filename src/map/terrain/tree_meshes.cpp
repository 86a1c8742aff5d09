/*
 * Builds the mesh of a tree from a table of stacked frustums. The kind picks a row and the detail
 * picks its full or its low list, the builder turns each section into triangles with corners of
 * their own, and welding joins those corners before the mesh is created. Colour is carried by the
 * corners, so a tree needs no texture coordinates from here.
 */
#include "map/terrain/tree_meshes.h"

#include "engine/render/mesh.h"
#include "render/towns/mesh_builder.h"

namespace Korvane {
namespace {

constexpr Color Trunk{0.34f, 0.25f, 0.16f};
constexpr Color Broadleaf{0.2f, 0.42f, 0.18f};
constexpr Color Needles{0.13f, 0.3f, 0.18f};
constexpr Color Thorn{0.38f, 0.42f, 0.2f};
constexpr Color Fronds{0.25f, 0.5f, 0.2f};

constexpr float BoundsSize = 50;  // leaves room for the earth's curve

struct Section {
    int sides;
    MB::Tier bottom;
    MB::Tier top;
    float rotation;
    Color color;
};

struct TreeShape {
    std::string name;
    std::vector<Section> full;
    std::vector<Section> low;
};

// Looked up by the number of the `TreeKind`, so the rows must keep the order of that enum. Trunks
// start at -0.3, a little below the foot of the tree at height 0. The low forms of the first two
// kinds have no trunk; their crown runs down to -0.3 instead.
const std::array<TreeShape, TreeKindCount> Shapes{{
    {"tree_broad",
     {{4, {0.18f, -0.3f}, {0.15f, 0.8f}, 0, Trunk},
      {7, {0.75f, 0.6f}, {1.25f, 1.7f}, 0.2f, Broadleaf},
      {7, {1.25f, 1.7f}, {0.95f, 2.8f}, 0.2f, Broadleaf},
      {7, {0.95f, 2.8f}, {0, 3.4f}, 0.2f, Broadleaf}},
     {{4, {1.15f, -0.3f}, {0, 3.2f}, 0.4f, Broadleaf}}},
    {"tree_conifer",
     {{4, {0.15f, -0.3f}, {0.12f, 0.6f}, 0, Trunk},
      {6, {1.05f, 0.5f}, {0.35f, 2.2f}, 0, Needles},
      {6, {0.8f, 1.8f}, {0, 3.9f}, 0.5f, Needles}},
     {{4, {0.95f, -0.3f}, {0, 3.8f}, 0.4f, Needles}}},
    {"tree_palm",
     {{4, {0.14f, -0.3f}, {0.1f, 2.6f}, 0, Trunk}, {6, {1.4f, 2.4f}, {0.2f, 3}, 0, Fronds}},
     {{4, {1.2f, 2.2f}, {0, 3}, 0.4f, Fronds}, {3, {0.15f, -0.3f}, {0.1f, 2.4f}, 0, Trunk}}},
    {"tree_acacia",
     {{4, {0.15f, -0.3f}, {0.12f, 1.6f}, 0, Trunk},
      {7, {0.5f, 1.5f}, {1.5f, 1.9f}, 0, Thorn},
      {7, {1.5f, 1.9f}, {1.1f, 2.2f}, 0, Thorn}},
     {{4, {1.4f, 1.4f}, {1, 2.2f}, 0.4f, Thorn}, {3, {0.15f, -0.3f}, {0.1f, 1.5f}, 0, Trunk}}},
}};

// Shares the corners that the builder repeats. The shader finds each face's normal for itself, so
// this changes nothing but the work, which it cuts to a sixth.
MeshData Welded(const MeshData& loose) {
    MeshData welded;
    for (const std::uint32_t corner : loose.indices) {
        std::uint32_t twin = 0;
        // Colours must match as well as places, or the corners of two differently coloured
        // sections that meet would merge and one would take the other's colour. The search is
        // linear, so the work grows with the square of the corners, which suits only small meshes.
        while (twin < welded.positions.size() &&
               (Distance(welded.positions[twin], loose.positions[corner]) > 1e-3f ||
                welded.colors[twin] != loose.colors[corner])) {
            ++twin;
        }
        if (twin == welded.positions.size()) {
            welded.positions.push_back(loose.positions[corner]);
            welded.colors.push_back(loose.colors[corner]);
        }
        // One index goes out for each that came in, in the same order, so the triangles and their
        // winding stay as they were.
        welded.indices.push_back(twin);
    }
    return welded;
}

}  // namespace

MeshPtr MakeTreeMesh(TreeKind kind, TreeDetail detail) {
    const TreeShape& shape = Shapes[static_cast<std::size_t>(kind)];
    const bool full = detail == TreeDetail::Full;
    MB builder;
    for (const Section& part : full ? shape.full : shape.low)
        builder.Frustum(Vec2(0), part.sides, part.bottom, part.top, part.rotation, part.color);
    MeshPtr mesh = Mesh::Create(Welded(builder.Data()), full ? shape.name : shape.name + "_low");
    mesh->SetBounds(Bounds::Around(Vec3(0), Vec3(BoundsSize)));
    return mesh;
}

}  // namespace Korvane
