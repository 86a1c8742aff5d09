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
    if (!mesh) return std::nullopt;
    // The local direction is left unnormalised, so that distances stay those of the world.
    const Mat4d toLocal = glm::inverse(Object().ToWorld());
    const Ray local{Vec3(toLocal * glm::dvec4(ray.origin, 1)), Mat3(toLocal) * ray.direction};
    if (local.HitBox(mesh->GetBounds()).value_or(Infinity) > maxDistance) return std::nullopt;
    auto hit = mesh->Data().Cast(local, maxDistance);
    if (!hit) return std::nullopt;
    hit->point = ray.At(hit->distance);
    hit->normal = Normalized(glm::transpose(Mat3(toLocal)) * hit->normal);
    return hit;
}

const MaterialPtr& MeshRenderer::MaterialOf(int subMesh) const {
    return HasIndex(laterMaterials, subMesh - 1) ? laterMaterials[subMesh - 1] : material;
}

void MeshRenderer::OnEnable() {
    placeInAll_ = running.size();
    running.push_back(this);
}

void MeshRenderer::OnDisable() {
    running[placeInAll_] = running.back();
    running[placeInAll_]->placeInAll_ = placeInAll_;
    running.pop_back();
}

}  // namespace Korvane
