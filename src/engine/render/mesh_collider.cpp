/*
 * Casts world rays against the meshes of all enabled colliders. OnEnable and OnDisable keep a
 * shared list in which each collider knows its own place, so that removal needs no search;
 * RayCastAll walks that list, skips triggers unless asked for them, and sorts the hits by
 * distance.
 */
#include "engine/render/mesh_collider.h"

#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <utility>

namespace Korvane {
namespace {

std::vector<MeshCollider*> running;

}  // namespace

MeshCollider::MeshCollider(MeshPtr mesh) : mesh(std::move(mesh)) {}

std::span<MeshCollider* const> MeshCollider::All() {
    return running;
}

std::optional<RayHit> MeshCollider::Cast(const Ray& ray, float maxDistance) const {
    return mesh ? mesh->CastPlaced(Object().ToWorld(), ray, maxDistance) : std::nullopt;
}

void MeshCollider::OnEnable() {
    placeInAll_ = running.size();
    running.push_back(this);
}

void MeshCollider::OnDisable() {
    // The last collider fills the gap: taking the second out of three moves the third to place 1
    // and updates its placeInAll_. If this is the last one itself, it is simply popped.
    running[placeInAll_] = running.back();
    running[placeInAll_]->placeInAll_ = placeInAll_;
    running.pop_back();
}

std::vector<Physics::ColliderHit> Physics::RayCastAll(const Ray& ray, float maxDistance,
                                                      bool triggers) {
    std::vector<ColliderHit> hits;
    for (MeshCollider* collider : running) {
        if (collider->isTrigger && !triggers) continue;
        if (auto hit = collider->Cast(ray, maxDistance)) hits.push_back({*hit, collider});
    }
    std::ranges::sort(hits, {}, [](const ColliderHit& h) { return h.hit.distance; });
    return hits;
}

}  // namespace Korvane
