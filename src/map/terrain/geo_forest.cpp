#include "map/terrain/geo_forest.h"

#include "core/log.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "map/geo/geo_settings.h"
#include "map/geo/geo_tiles.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr float TreeLodR = 45;  // from the camera, within which trees have their full form
constexpr float PlantR = Geo::TreeR + ForestChunk;
constexpr float DropR = Geo::TreeR + 2 * ForestChunk;
constexpr int ChunksPerFrame = 6;
constexpr float RebatchDistance = 4;

}  // namespace

GeoForest::GeoForest() : material_(Material::Create("Game/Tree")) {
    if (!material_) Log::Warn("[GeoForest] shader Game/Tree not found");
    for (int kind = 0; kind < TreeKindCount; ++kind) {
        full_[kind].mesh = MakeTreeMesh(static_cast<TreeKind>(kind), TreeDetail::Full);
        low_[kind].mesh = MakeTreeMesh(static_cast<TreeKind>(kind), TreeDetail::Low);
    }
    const int reach = CeilToInt(Geo::TreeR / ForestChunk);
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x)
            spiral_.emplace_back(x, y);
    }
    std::ranges::stable_sort(spiral_, {}, [](Vec2i offset) { return LengthSquared(Vec2(offset)); });
}

void GeoForest::Tick(Vec2 ship, Vec2 eye) {
    const bool dropped = std::erase_if(chunks_, [&](const auto& chunk) {
                             return Distance(chunk.second.centre, ship) > DropR;
                         }) > 0;
    if (PlantNear(ship) || dropped || Distance(eye, batchedEye_) > RebatchDistance) {
        Rebatch(ship, eye);
    }
    for (const auto* batches : {&full_, &low_}) {
        for (const Batch& batch : *batches)
            DrawInstanced(batch.mesh, material_, batch.trees);
    }
}

int GeoForest::TreesShown() const {
    int count = 0;
    for (int kind = 0; kind < TreeKindCount; ++kind)
        count += Count(full_[kind].trees) + Count(low_[kind].trees);
    return count;
}

bool GeoForest::PlantNear(Vec2 ship) {
    const Vec2i middle(glm::floor(ship / ForestChunk));
    const int version = GeoTiles::StableVersion();
    int planted = 0;
    for (const Vec2i& offset : spiral_) {
        const Vec2i place = middle + offset;
        const Vec2 centre = (Vec2(place) + 0.5f) * ForestChunk;
        if (Distance(centre, ship) > PlantR) continue;
        const auto [found, isNew] = chunks_.try_emplace({place.x, place.y});
        if (!isNew && found->second.tilesVersion == version) continue;
        found->second = {centre, PlantChunk(place), version};
        if (++planted == ChunksPerFrame) break;
    }
    return planted > 0;
}

void GeoForest::Rebatch(Vec2 ship, Vec2 eye) {
    batchedEye_ = eye;
    std::vector<const Chunk*> order;
    for (const auto& [place, chunk] : chunks_)
        order.push_back(&chunk);
    std::ranges::stable_sort(
        order, {}, [&](const Chunk* chunk) { return LengthSquared(chunk->centre - ship); });

    for (int kind = 0; kind < TreeKindCount; ++kind) {
        full_[kind].trees.clear();
        low_[kind].trees.clear();
    }
    int room = Geo::TreeMax;
    for (const Chunk* chunk : order) {
        auto& batches = Distance(chunk->centre, eye) < TreeLodR ? full_ : low_;
        for (const Tree& tree : chunk->trees) {
            if (room-- <= 0) return;
            batches[static_cast<std::size_t>(tree.kind)].trees.push_back(tree.toWorld);
        }
    }
}

}  // namespace Korvane
