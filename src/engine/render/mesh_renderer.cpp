/*
 * Joins a mesh and its materials to an object's pose, and keeps the shared list of enabled
 * renderers behind All. Enabling or disabling a renderer changes that list, so a span from All
 * must not be kept across either.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <utility>

namespace Korvane {
namespace {

std::vector<MeshRenderer*> running;
unsigned lastSerial = 0;

}  // namespace

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material)
    : mesh(std::move(mesh)), material(std::move(material)), serial_(++lastSerial) {}

std::span<MeshRenderer* const> MeshRenderer::All() {
    return running;
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(Object().ToWorld());
}

std::optional<RayHit> MeshRenderer::Cast(const Ray& ray, float maxDistance) const {
    return mesh ? mesh->CastPlaced(Object().ToWorld(), ray, maxDistance) : std::nullopt;
}

const MaterialPtr& MeshRenderer::MaterialOf(int subMesh) const {
    // Sub-mesh 0 looks up -1, which is no index, and so takes `material`; sub-mesh 2 takes
    // laterMaterials[1] if there is one.
    return HasIndex(laterMaterials, subMesh - 1) ? laterMaterials[subMesh - 1] : material;
}

void MeshRenderer::OnEnable() {
    placeInAll_ = running.size();
    running.push_back(this);
}

void MeshRenderer::OnDisable() {
    // Moving the last entry into the gap spares a search and a shift, at the price of the list's
    // order.
    running[placeInAll_] = running.back();
    running[placeInAll_]->placeInAll_ = placeInAll_;
    running.pop_back();
}

}  // namespace Korvane
