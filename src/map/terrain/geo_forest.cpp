/*
 * Keeps planted squares in a map and turns their trees into instanced draws. Tick runs the steps
 * in a fixed order: DropFar and PlantNear change the set of squares, Batch sorts their trees into
 * arrays when that set or the camera has changed enough, and the arrays are then drawn as they
 * stand, frame after frame. Arrays that Batch empties go to a shared pool, from which Pop hands
 * them out again, so that steady sailing seldom needs new memory.
 */
#include "map/terrain/geo_forest.h"

#include "core/log.h"
#include "core/ordered_map.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "map/geo/geo_grids.h"
#include "map/geo/geo_settings.h"
#include "map/geo/geo_tiles.h"
#include "map/terrain/biome.h"

#include <algorithm>
#include <ranges>

namespace Korvane {
namespace {

constexpr float TreeLodR = 45;  // from the camera, within which trees have their full form
constexpr int ChunksPerFrame = 6;
constexpr float ResortAfter = 4;             // map units that the camera moves
constexpr std::size_t MostInstances = 1023;  // in one draw

// Both numbers may be negative. The cast to 32 bits keeps a negative row from spreading its sign
// over the column's half: column -1 and row 2 give 0xFFFFFFFF00000002.
std::uint64_t KeyOf(int column, int row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32 |
           static_cast<std::uint32_t>(row);
}

}  // namespace

GeoForest* GeoForest::Make() {
    MaterialPtr material = Material::Create("Game/Tree");
    // Tested before the scene object is made, so that a failure leaves no empty object behind.
    if (!material) {
        Log::Warn("[GeoForest] shader Game/Tree not found");
        return nullptr;
    }
    GeoForest& forest = SceneObject::Create("GeoForest").Add<GeoForest>();
    forest.material_ = std::move(material);
    for (int kind = 0; kind < TreeKindCount; ++kind) {
        forest.full_[kind] = MakeTreeMesh(static_cast<TreeKind>(kind), TreeDetail::Full);
        forest.low_[kind] = MakeTreeMesh(static_cast<TreeKind>(kind), TreeDetail::Low);
    }
    return &forest;
}

void GeoForest::Tick(bool show, Vec2 ship, Vec2 eye) {
    if (!show || !Biome::Ready() || !Geo::PortsFlat()) return;
    // Both results are stored first. Called inside the condition below, a drop would short-circuit
    // the planting away for that frame.
    const bool dropped = DropFar(ship);
    const bool planted = PlantNear(ship);
    if (dropped || planted || Distance(eye, lastSort_) > ResortAfter) {
        lastSort_ = eye;
        Batch(eye, ship);
    }
    for (int kind = 0; kind < TreeKindCount; ++kind) {
        for (const Instances& trees : batchFull_[kind])
            DrawInstanced(full_[kind], material_, trees);
        for (const Instances& trees : batchLow_[kind])
            DrawInstanced(low_[kind], material_, trees);
    }
}

int GeoForest::TreesShown() const {
    int shown = 0;
    for (const Batches* batches : {&batchFull_, &batchLow_}) {
        for (const auto& kind : *batches) {
            for (const Instances& trees : kind)
                shown += Count(trees);
        }
    }
    return shown;
}

void GeoForest::OnDestroy() {
    for (auto* meshes : {&full_, &low_}) {
        for (MeshPtr& mesh : *meshes)
            mesh.reset();
    }
    material_.reset();
}

bool GeoForest::DropFar(Vec2 ship) {
    // One square's side more than PlantNear's reach, so that a square on the edge is not dropped
    // and planted again as the fleet moves to and fro.
    const float reach = Geo::TreeR + 2 * ForestChunk;
    return std::erase_if(chunks_, [&](const auto& chunk) {
               return LengthSquared(chunk.second.centre - ship) > reach * reach;
           }) > 0;
}

// Ring by ring round the fleet's own square, each ring row by row.
bool GeoForest::PlantNear(Vec2 ship) {
    const float reach = Geo::TreeR + ForestChunk;
    const int rings = CeilToInt(Geo::TreeR / ForestChunk);
    const Vec2i middle(glm::floor(ship / ForestChunk));
    const int version = GeoTiles::StableVersion();
    int built = 0;
    for (int ring = 0; ring <= rings; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Leaves only the rim, since the inner squares belong to earlier rings: ring 1 has
                // 8 squares, ring 2 has 16.
                if (Max(std::abs(dx), std::abs(dy)) != ring) continue;
                const Vec2i place = middle + Vec2i(dx, dy);
                const Vec2 centre = (Vec2(place) + 0.5f) * ForestChunk;
                if (LengthSquared(centre - ship) > reach * reach) continue;
                const Chunk* known = Find(chunks_, KeyOf(place.x, place.y));
                // A square planted on older tiles is built again, but its old trees stay in the
                // map, and are drawn, until its turn comes.
                if (known && known->version == version) continue;
                Chunk chunk = Build(place.x, place.y);
                chunk.version = version;
                // A square without a tree is stored too, or open sea would be planted anew each
                // frame and use up the budget.
                chunks_[KeyOf(place.x, place.y)] = std::move(chunk);
                // The next frame starts from the middle again and passes quickly over the squares
                // that are up to date.
                if (++built == ChunksPerFrame) return true;
            }
        }
    }
    return built > 0;
}

GeoForest::Chunk GeoForest::Build(int column, int row) {
    Chunk chunk{.centre = (Vec2(column, row) + 0.5f) * ForestChunk};
    for (const Tree& tree : PlantChunk({column, row})) {
        chunk.trees[static_cast<std::size_t>(tree.kind)].push_back(tree.toWorld);
        ++chunk.count;
    }
    return chunk;
}

// The squares nearest the fleet are served first, while the budget lasts.
void GeoForest::Batch(Vec2 eye, Vec2 ship) {
    std::vector<const Chunk*> order;
    for (const auto& [key, chunk] : chunks_)
        order.push_back(&chunk);
    // Squares equally far away keep the map's key order, so that the same ones are cut when the
    // budget runs out.
    std::ranges::stable_sort(
        order, {}, [&](const Chunk* chunk) { return LengthSquared(chunk->centre - ship); });
    for (Batches* batches : {&batchFull_, &batchLow_}) {
        for (auto& kind : *batches) {
            // The arrays keep their capacity in the pool; the clearing below removes only the
            // emptied shells.
            std::ranges::move(kind, std::back_inserter(pool_));
            kind.clear();
        }
    }

    int total = 0;
    for (const Chunk* chunk : order) {
        if (total >= Geo::TreeMax) break;
        // Judged by the square's centre, so a whole square changes form at once. Half its diagonal
        // is about 11.3, so a full tree may stand some 56 units from the camera.
        const bool full = TreeLodR > Distance(chunk->centre, eye);
        for (int kind = 0; kind < TreeKindCount; ++kind) {
            std::vector<Instances>& arrays = (full ? batchFull_ : batchLow_)[kind];
            for (const Mat4& tree : chunk->trees[kind]) {
                if (total >= Geo::TreeMax) break;
                // With 2500 trees of one kind and form, the arrays hold 1023, 1023 and 454.
                if (arrays.empty() || arrays.back().size() >= MostInstances) {
                    arrays.push_back(Pop());
                }
                arrays.back().push_back(tree);
                ++total;
            }
        }
    }
}

GeoForest::Instances GeoForest::Pop() {
    if (pool_.empty()) {
        Instances fresh;
        fresh.reserve(MostInstances);
        return fresh;
    }
    Instances spare = std::move(pool_.back());
    pool_.pop_back();
    // The array still holds the matrices of an earlier batch; clearing drops them and keeps the
    // room.
    spare.clear();
    return spare;
}

}  // namespace Korvane
