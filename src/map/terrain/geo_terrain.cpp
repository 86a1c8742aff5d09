/*
 * Samples the land's heights into square grids that follow the camera, and draws them as one
 * surface. GeoTerrain::Tick remakes the rings when the settings differ, marks them stale when the
 * tiles change, lets them follow and then draws them. In a ring, Follow measures heights and
 * writes vertices, and CutRound lays the triangles over those vertices, so it has to run after
 * each Follow that returns true. The rings are handled innermost first, because each one's hole is
 * cut from the place of the ring inside it.
 */
#include "map/terrain/geo_terrain.h"

#include "core/log.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "map/camera/earth_curve.h"
#include "map/geo/geo_tiles.h"
#include "map/geo/relief_height.h"
#include "map/map_plane.h"
#include "model/geo_math.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr int RingsPerFrame = 2;
// All are even, so that a ring's reach is a whole number of the next ring's squares, which are
// twice as large.
constexpr std::array<int, 3> HalfSideByQuality{16, 24, 32};
constexpr float Drowned = 0.5f;  // a square whose corners all lie deeper than this is never seen

// Coarser rings can differ more from their neighbour, so their skirts hang lower: 1.85 for a step
// of 1, 23.9 for a step of 64.
float SkirtDrop(float step) {
    return 0.35f * step + 1.5f;
}

}  // namespace

TerrainRing::TerrainRing(float step, int half, bool skirt)
    : step_(step), half_(half), skirt_(skirt), mesh_(Mesh::Create({}, "TerrainRing")) {
    // The shader bends it round the earth, and the eye is inside it anyway.
    mesh_->SetBounds(Bounds::Around(Vec3(0), Vec3(1e6f)));
}

bool TerrainRing::Follow(Vec2 eye) {
    // Multiples of two squares are also grid points of the next, coarser ring, so the hole there
    // falls on whole squares. With an eye at 5.3, a step of 1 gives 6 and a step of 2 gives 4.
    const Vec2 target = glm::roundEven(eye / (2 * step_)) * (2 * step_);
    if (!stale_ && target == centre_) return false;
    stale_ = false;
    centre_ = target;
    heights_.clear();
    // Row by row, (2 * half + 3) squared samples; BuildVertices counts on this order.
    for (int y = -half_ - 1; y <= half_ + 1; ++y) {
        for (int x = -half_ - 1; x <= half_ + 1; ++x)
            heights_.push_back(Geo::Height(centre_ + Vec2(x, y) * step_));
    }
    top_ = std::ranges::max(heights_);
    BuildVertices();
    return true;
}

void TerrainRing::BuildVertices() {
    const auto height = [this](int x, int y) {
        // With a half of 16 a row has 35 samples: the corner (-17, -17) is sample 0 and the middle
        // is 17 * 35 + 17 = 612.
        return heights_[(y + half_ + 1) * (2 * half_ + 3) + x + half_ + 1];
    };
    // The sea floor falls away steeply, which would tilt the beach's light towards it.
    const auto dry = [&](int x, int y) { return Max(height(x, y), 0); };

    MeshData& data = mesh_->Edit();
    data.Clear();
    for (int y = -half_; y <= half_; ++y) {
        for (int x = -half_; x <= half_; ++x) {
            // Up is negative z in the mesh, the opposite of the normals; hence the skirt's drop is
            // added to z.
            data.positions.emplace_back(Vec2(x, y) * step_, -height(x, y));
            // The normal has z up, as the shaders' sun does.
            data.normals.push_back(Normalized(
                Vec3(dry(x - 1, y) - dry(x + 1, y), dry(x, y - 1) - dry(x, y + 1), 2 * step_)));
        }
    }
    if (!skirt_) return;
    // These vertices follow the whole grid in the order of Perimeter, which CutRound relies on to
    // find the lower edge.
    for (const std::uint32_t vertex : Perimeter()) {
        data.positions.push_back(data.positions[vertex] + Vec3(0, 0, SkirtDrop(step_)));
        data.normals.push_back(data.normals[vertex]);
    }
}

// Each side stops one short of its last corner, which begins the next side, so no vertex comes
// twice: a half of 16 gives 128.
std::vector<std::uint32_t> TerrainRing::Perimeter() const {
    std::vector<std::uint32_t> loop;
    Vec2i at(0);
    for (const Vec2i& along : {Vec2i(1, 0), Vec2i(0, 1), Vec2i(-1, 0), Vec2i(0, -1)}) {
        for (int square = 0; square < 2 * half_; ++square, at += along)
            loop.push_back(VertexAt(at.x, at.y));
    }
    return loop;
}

void TerrainRing::CutRound(const TerrainRing* inner) {
    // A ring that has not yet had its turn to measure has no vertices to join, though its inner
    // ring may already have moved.
    if (heights_.empty()) return;
    MeshData& data = mesh_->Edit();
    data.indices.clear();
    const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        const auto dry = [&](std::uint32_t vertex) { return data.positions[vertex].z < Drowned; };
        // One corner above the limit is enough to keep a square, so the shore is not cut off where
        // it dips under water.
        if (dry(a) || dry(b) || dry(c) || dry(d)) data.AddQuad(a, b, c, d);
    };

    const Vec2 hole = inner ? GeoMath::Delta(centre_, inner->centre_) : Vec2(0);
    const float holeReach = inner ? inner->Reach() : 0;
    for (int y = 0; y < 2 * half_; ++y) {
        for (int x = 0; x < 2 * half_; ++x) {
            // The middle of the square decides. With a step of 2 round a centred hole of reach 16,
            // middles up to 15 are left out and the one at 17 stays.
            const Vec2 fromHole = glm::abs((Vec2(x - half_, y - half_) + 0.5f) * step_ - hole);
            if (Max(fromHole.x, fromHole.y) < holeReach) continue;
            add(VertexAt(x, y + 1), VertexAt(x + 1, y + 1), VertexAt(x + 1, y), VertexAt(x, y));
        }
    }
    if (!skirt_) return;
    const std::vector<std::uint32_t> loop = Perimeter();
    // The number of the first vertex after the grid, 33 * 33 = 1089 for a half of 16.
    const std::uint32_t hem = VertexAt(0, 2 * half_ + 1);
    for (std::uint32_t i = 0; i < loop.size(); ++i) {
        const std::uint32_t next = (i + 1) % loop.size();
        add(loop[i], loop[next], hem + next, hem + i);
    }
}

GeoTerrain::GeoTerrain() : material_(Material::Create("Game/Terrain")) {
    if (!material_) Log::Warn("[GeoTerrain] shader Game/Terrain not found");
}

void GeoTerrain::Tick(Vec2 eye) {
    const Settings settings{Geo::TerrainQ, Geo::TerrainStep, Max(Geo::TerrainRings, 1)};
    if (settings != built_) MakeRings(settings);
    // The exchange stores the new version and yields the old one, so a change marks the rings
    // once. They are then measured again over several frames.
    if (std::exchange(tilesVersion_, GeoTiles::StableVersion()) != GeoTiles::StableVersion()) {
        for (TerrainRing& ring : rings_)
            ring.MarkStale();
    }
    Follow(eye);
    Draw(eye);
}

void GeoTerrain::MakeRings(const Settings& settings) {
    built_ = settings;
    rings_.clear();
    const int half = HalfSideByQuality[Clamp(settings.quality, 0, 2)];
    // The step doubles from ring to ring: seven rings from a step of 1 end at 64, which with a
    // half of 24 reaches 1536 units. The outermost has no coarser neighbour and so no skirt.
    for (int i = 0; i < settings.rings; ++i)
        rings_.emplace_back(std::ldexp(settings.step, i), half, i + 1 < settings.rings);
}

// A ring that must wait its turn still has its hole moved, so that no gap opens meanwhile.
void GeoTerrain::Follow(Vec2 eye) {
    int moves = 0;
    const TerrainRing* inner = nullptr;
    bool innerMoved = false;
    for (TerrainRing& ring : rings_) {
        // The count is tested first, so a ring past the limit is not measured and stays due for a
        // later frame. Seven new rings take four frames if the camera stands still.
        const bool moved = moves < RingsPerFrame && ring.Follow(eye);
        if (moved || innerMoved) ring.CutRound(inner);
        moves += moved;
        innerMoved = moved;
        inner = &ring;
    }
}

void GeoTerrain::Draw(Vec2 eye) const {
    float nearest = 0;  // no part of the ring is closer to the eye, near enough
    for (const TerrainRing& ring : rings_) {
        // Uses the reach of the ring inside, before the next line sets it for the ring outside;
        // that must happen for a hidden ring too.
        const bool hidden = FleetCamera::BelowHorizon(eye + Vec2(nearest, 0), ring.Top());
        nearest = 0.9f * ring.Reach();
        if (hidden || ring.GetMesh()->Data().indices.empty()) continue;
        // Just after the date line is crossed, a ring may still lie a world away.
        const double worlds = Round((eye.x - ring.Centre().x) / GeoMath::WorldWidth);
        // A ring centred at 0.99 of the world's width, seen from 0.01, is moved by -1 world and
        // drawn at -0.01.
        const Vec3d place(ring.Centre().x + worlds * GeoMath::WorldWidth, ring.Centre().y,
                          SeaLevelZ);
        DrawMesh(ring.GetMesh(), material_, Placement(place));
    }
}

}  // namespace Korvane
