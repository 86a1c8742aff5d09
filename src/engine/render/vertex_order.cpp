/*
 * Reorders a mesh so that its corners are reused while still cached, and counts the shading that
 * an order costs. OrderForVertexCache first orders triangles, then renumbers vertices by first
 * use, since the second step depends on the result of the first.
 */
#include "engine/render/vertex_order.h"

#include <meshoptimizer.h>

#include <array>

namespace Korvane {
namespace {

constexpr uint32_t CacheSlots = 256;
constexpr size_t IndicesBetweenFlushes = 1024;
constexpr uint32_t NoIndex = UINT32_MAX;

template <class T>
void Remap(std::vector<T>& stream, size_t kept, const std::vector<uint32_t>& remap) {
    // A mesh may lack a stream, such as colors; it stays empty.
    if (stream.empty()) return;
    std::vector<T> ordered(kept);
    meshopt_remapVertexBuffer(ordered.data(), stream.data(), stream.size(), sizeof(T),
                              remap.data());
    stream = std::move(ordered);
}

}  // namespace

void OrderForVertexCache(MeshData& mesh) {
    const size_t vertices = mesh.positions.size();
    if (mesh.indices.empty() || !mesh.Valid()) return;
    // Indices that no sub-mesh covers keep their place.
    std::vector<uint32_t> ordered = mesh.indices;
    auto order = [&](size_t first, size_t count) {
        // A range that is not whole triangles keeps the order it was copied with.
        if (count % 3 != 0) return;
        meshopt_optimizeVertexCache(&ordered[first], &mesh.indices[first], count, vertices);
    };
    if (mesh.subMeshes.empty()) order(0, mesh.indices.size());
    for (const SubMesh& range : mesh.subMeshes)
        order(range.firstIndex, range.indexCount);

    std::vector<uint32_t> remap(vertices);
    // Indices 7, 3, 7 become 0, 1, 0. Each stream must take this same remap, or a vertex would get
    // another's normal or color.
    const size_t kept =
        meshopt_optimizeVertexFetchRemap(remap.data(), ordered.data(), ordered.size(), vertices);
    meshopt_remapIndexBuffer(mesh.indices.data(), ordered.data(), ordered.size(), remap.data());
    Remap(mesh.positions, kept, remap);
    Remap(mesh.normals, kept, remap);
    Remap(mesh.colors, kept, remap);
    Remap(mesh.uv0, kept, remap);
    Remap(mesh.uv1, kept, remap);
}

int ShadedVertices(std::span<const uint32_t> indices) {
    std::array<uint32_t, CacheSlots> cached;
    cached.fill(NoIndex);
    size_t sinceFlush = 0;
    int shaded = 0;
    for (size_t triangle = 0; triangle + 2 < indices.size(); triangle += 3) {
        // 341 triangles take 1,023 indices; the next would make 1,026, so the cache is emptied
        // first and that triangle counts as the first 3.
        if ((sinceFlush += 3) > IndicesBetweenFlushes) {
            cached.fill(NoIndex);
            sinceFlush = 3;
        }
        for (const uint32_t index : indices.subspan(triangle, 3)) {
            // Indices 5 and 261 share slot 5, so each pushes the other out.
            uint32_t& slot = cached[index % CacheSlots];
            if (slot != index) {
                slot = index;
                ++shaded;
            }
        }
    }
    return shaded;
}

}  // namespace Korvane
