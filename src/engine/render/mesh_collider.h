// A mesh that rays can meet, beside or instead of one that is drawn, and the ray casts against
// every such mesh in the scene.
//
// A collider reads its object's pose when it is cast against, so nothing needs to be synchronised
// with the scene before a cast. Triangles are met from either side.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"
#include "engine/scene/component.h"

#include <optional>
#include <span>
#include <vector>

namespace Korvane {

class MeshCollider : public Component {
public:
    explicit MeshCollider(MeshPtr mesh = nullptr);

    // Those that are running, in no particular order.
    static std::span<MeshCollider* const> All();

    // Where a ray in the world first meets the mesh. The direction must be of unit length.
    std::optional<RayHit> Cast(const Ray& ray, float maxDistance) const;

    MeshPtr mesh;
    // Left out of casts that do not ask for triggers.
    bool isTrigger = false;

private:
    void OnEnable() final;
    void OnDisable() final;

    size_t placeInAll_ = 0;
};

namespace Physics {

struct ColliderHit {
    RayHit hit;
    MeshCollider* collider = nullptr;
};

// Every running collider that the ray meets within `maxDistance`, each once at its nearest
// point, nearest first. The direction must be of unit length.
std::vector<ColliderHit> RayCastAll(const Ray& ray, float maxDistance, bool triggers = false);

}  // namespace Physics
}  // namespace Korvane
