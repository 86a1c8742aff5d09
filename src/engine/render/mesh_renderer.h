// Shows a mesh at its object's pose.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"
#include "engine/render/shader_values.h"
#include "engine/scene/component.h"

#include <optional>
#include <span>
#include <vector>

namespace Korvane {

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(MeshPtr mesh = nullptr, MaterialPtr material = nullptr);

    // Those that are running, in no particular order.
    static std::span<MeshRenderer* const> All();

    Bounds WorldBounds() const;
    // Where a ray in the world first meets the mesh. The direction must be of unit length.
    std::optional<RayHit> Cast(const Ray& ray, float maxDistance) const;
    const MaterialPtr& MaterialOf(int subMesh) const;
    // Counts up as renderers are made; settles the order of draws that are otherwise equal.
    unsigned Serial() const { return serial_; }

    MeshPtr mesh;
    MaterialPtr material;
    // For the second and later sub-meshes. One that has no entry takes `material`.
    std::vector<MaterialPtr> laterMaterials;
    // Values for this renderer alone, over the material's.
    ShaderValues overrides;
    // Within a queue a higher order is drawn later, whatever the distance.
    int sortingOrder = 0;
    // Keeps it from being drawn without touching Enabled(), which may be another's to set.
    bool hidden = false;

private:
    void OnEnable() final;
    void OnDisable() final;

    unsigned serial_;
    size_t placeInAll_ = 0;
};

}  // namespace Korvane
