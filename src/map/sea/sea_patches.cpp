/*
 * Cuts a polar grid into patches that can be culled and drawn one by one. Rings are grouped into
 * bands that widen with the radius, and each band is split into sectors. Every patch gets its own
 * mesh and a four-cornered outline that encloses it, from which its centre, reach and distances
 * come.
 */
#include "map/sea/sea_patches.h"

#include "engine/render/mesh.h"

namespace Korvane {
namespace {

constexpr int Sectors = 24;
// A band of patches ends where the radius has grown by this factor.
constexpr float BandGrowth = 1.5f;
constexpr float FirstBandRadius = 8;
// The shader bends the mesh, and the patches are culled by hand.
constexpr float NeverCulled = 1e6f;

// Both ends belong to it.
struct Range {
    int first;
    int last;
};

Vec2 Spoke(const SeaWaves::PolarGrid& grid, int segment) {
    // The remainder brings the last spoke exactly onto the first, so the disk closes without a
    // crack.
    return Rotated(Vec2(1, 0), 360.0f * (segment % grid.segments) / grid.segments);
}

MeshPtr PatchMesh(const SeaWaves::PolarGrid& grid, Range rings, Range segments) {
    MeshData data;
    const uint32_t across = segments.last - segments.first + 1;
    for (int ring = rings.first; ring <= rings.last; ++ring) {
        for (int segment = segments.first; segment <= segments.last; ++segment) {
            const uint32_t vertex = Count(data.positions);
            data.positions.emplace_back(Spoke(grid, segment) * grid.radii[ring], 0);
            if (ring > rings.first && segment > segments.first) {
                // Joins this vertex to the one before it and to the two on the previous ring; a
                // row holds across vertices. The order sets which side faces the eye.
                data.AddQuad(vertex, vertex - 1, vertex - across - 1, vertex - across);
            }
        }
    }
    MeshPtr mesh = Mesh::Create(std::move(data), "DeckDisk");
    mesh->SetBounds(Bounds::Around(Vec3(0), Vec3(NeverCulled)));
    return mesh;
}

SeaPatch MakePatch(const SeaWaves::PolarGrid& grid, Range rings, Range segments) {
    SeaPatch patch{PatchMesh(grid, rings, segments), grid.radii[rings.first],
                   grid.radii[rings.last]};
    const Vec2 from = Spoke(grid, segments.first);
    const Vec2 to = Spoke(grid, segments.last);
    // Pushes the outer corners out until the straight edge between them touches the arc. For a
    // sector of 15 degrees and a radius of 100 that is about 100.9.
    const float pastArc = patch.outerRadius / Length((from + to) / 2.0f);
    patch.corners = {from * patch.innerRadius, to * patch.innerRadius, from * pastArc,
                     to * pastArc};
    patch.center = (from + to) * (patch.innerRadius + pastArc) / 4.0f;
    for (const Vec2& corner : patch.corners)
        patch.reach = Max(patch.reach, Distance(corner, patch.center));
    return patch;
}

}  // namespace

float SeaPatch::DistanceTo(Vec2 point) const {
    // Runs anticlockwise, so a point inside is on the left of every edge. At the centre of the
    // disk the first edge has no length, which the floor under the division allows for.
    constexpr std::array<std::pair<int, int>, 4> Edges{{{1, 0}, {0, 2}, {2, 3}, {3, 1}}};
    float nearest = Infinity;
    bool inside = true;
    for (const auto& [from, to] : Edges) {
        const Vec2 edge = corners[to] - corners[from];
        const Vec2 offset = point - corners[from];
        const float along = Clamp01(Dot(offset, edge) / Max(LengthSquared(edge), 1e-9f));
        nearest = Min(nearest, Distance(offset, edge * along));
        inside &= edge.x * offset.y >= edge.y * offset.x;
    }
    return inside ? 0 : nearest;
}

std::vector<SeaPatch> CutIntoPatches(const SeaWaves::PolarGrid& grid) {
    std::vector<SeaPatch> patches;
    const int lastRing = Count(grid.radii) - 1;
    const int sectors = Min(Sectors, grid.segments);
    // Neighbouring bands share a ring. On the flat grid the first ends at 8.63, the first radius
    // past 8, and the next at 13.9. The last ring closes its band however narrow, and the
    // outermost patches come last.
    for (Range rings{0, 1}; rings.last <= lastRing; ++rings.last) {
        const float bandEnd = Max(FirstBandRadius, grid.radii[rings.first] * BandGrowth);
        if (grid.radii[rings.last] < bandEnd && rings.last < lastRing) continue;
        for (int sector = 0; sector < sectors; ++sector) {
            // Whole-number division spreads the remainder: 256 segments give sectors of 10 or 11,
            // each starting where the last one ended.
            const Range segments{grid.segments * sector / sectors,
                                 grid.segments * (sector + 1) / sectors};
            patches.push_back(MakePatch(grid, rings, segments));
        }
        rings.first = rings.last;
    }
    return patches;
}

}  // namespace Korvane
