#include "map/terrain/geo_forest.h"

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/geo/geo_settings.h"
#include "map/geo/geo_tiles.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr float TreeLodR = 45;  // from the camera, within which trees have their full form
constexpr float PlantR = Geo::TreeR + ForestChunk;
constexpr float DropR = Geo::TreeR + 2 * ForestChunk;
constexpr int ChunksPerFrame = 6;
constexpr float GrowDistance = 12;
constexpr float ChunkSpan = 1.25f * ForestChunk;  // round its middle tree

// The engine culls with a wide angle, to allow for the earth's curve. This bends first, and so can
// keep to the true one.
bool InView(const std::vector<Tree>& chunk, const Camera& camera) {
    if (chunk.empty()) return false;
    const Vec3 toTree =
        FleetCamera::Bent(Vec3(chunk[chunk.size() / 2].toWorld[3])) - camera.Object().Position();
    const float halfWidth =
        std::atan(std::tan(camera.fieldOfView * DegToRad / 2) * camera.Aspect());
    const float aside = std::abs(Dot(toTree, camera.Object().Right()));
    const float ahead = Dot(toTree, camera.Object().Forward());
    return aside * std::cos(halfWidth) - ahead * std::sin(halfWidth) < ChunkSpan;
}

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

void GeoForest::Tick(Vec2 ship, const Camera& camera) {
    std::erase_if(chunks_,
                  [&](const auto& chunk) { return Distance(chunk.second.centre, ship) > DropR; });
    PlantNear(ship);

    shown_ = 0;
    const Vec2i middle(glm::floor(ship / ForestChunk));
    for (const Vec2i& offset : spiral_) {
        const auto found = chunks_.find({middle.x + offset.x, middle.y + offset.y});
        if (found == chunks_.end() || !InView(found->second.trees, camera)) continue;
        Gather(found->second, ship, Vec2(camera.Object().Position()));
    }
    for (auto* batches : {&full_, &low_}) {
        for (Batch& batch : *batches) {
            DrawInstanced(batch.mesh, material_, batch.trees);
            batch.trees.clear();
        }
    }
}

void GeoForest::PlantNear(Vec2 ship) {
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
}

// A tree that comes into view grows out of the ground, so that none is seen to appear.
void GeoForest::Gather(const Chunk& chunk, Vec2 ship, Vec2 eye) {
    for (const Tree& tree : chunk.trees) {
        const Vec2 foot(tree.toWorld[3]);
        const float range = Distance(foot, eye);
        const float lastSeenAt = Geo::TreeThinR / std::sqrt(tree.rank + 1e-6f);
        const float leeway = Min(lastSeenAt - range, Geo::TreeR - Distance(foot, ship));
        if (leeway <= 0 || shown_ >= Geo::TreeMax) continue;
        Batch& batch = (range < TreeLodR ? full_ : low_)[static_cast<std::size_t>(tree.kind)];
        batch.trees.push_back(glm::scale(tree.toWorld, Vec3(Min(leeway / GrowDistance, 1))));
        ++shown_;
    }
}

}  // namespace Korvane
