/*
 * Turns a parsed model file into meshes and plain materials once, then builds scene objects from
 * them on demand. Load keeps one model for each path, the constructor converts surfaces and
 * shapes, and Spawn walks the nodes in file order and adds renderers. Spawned objects share the
 * model's meshes and materials instead of copying them.
 */
#include "engine/render/model.h"

#include "core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Korvane {
namespace {

std::unique_ptr<Model> LoadModel(std::string_view path, Resources::Need need) {
    const auto file = Resources::Read(path, need);
    if (!file) return nullptr;
    // This also covers the Model constructor, where materials.at throws if a shape names a surface
    // that does not exist.
    try {
        return std::make_unique<Model>(std::filesystem::path(path).stem(), ModelFile::Parse(*file));
    } catch (const std::exception& failure) {
        Log::Error("[Model] {0}: {1}", path, failure.what());
        return nullptr;
    }
}

MaterialPtr PlainMaterial(const ModelFile::Surface& surface) {
    MaterialPtr material = Material::Create("Engine/Unlit");
    // The null still takes a place in the constructor's list, so surface numbers go on matching
    // their materials.
    if (!material) return nullptr;
    material->name = surface.name;
    material->SetColor(surface.color);
    return material;
}

}  // namespace

const Model* Model::Load(std::string_view path, Resources::Need need) {
    static std::map<std::string, std::unique_ptr<Model>, std::less<>> models;
    auto found = models.find(path);
    // A failed load is stored as null, so later calls for the same path do not read the file
    // again, whatever their `need`.
    if (found == models.end()) found = models.emplace(path, LoadModel(path, need)).first;
    return found->second.get();
}

Model::Model(std::string name, ModelFile file)
    : name_(std::move(name)), nodes_(std::move(file.nodes)) {
    std::vector<MaterialPtr> materials;
    for (const auto& surface : file.surfaces)
        materials.push_back(PlainMaterial(surface));
    for (ModelFile::Shape& source : file.shapes) {
        Shape& shape = shapes_.emplace_back();
        shape.mesh = Mesh::Create(std::move(source.data), source.name);
        for (const int surface : source.surfaces)
            shape.materials.push_back(materials.at(surface));
    }
}

SceneObject& Model::Spawn(SceneObject* parent) const {
    // Exactly one node without a parent serves as the top itself. With two, or with none, a new
    // object is made to hold what is spawned.
    const bool hasOneTop =
        std::ranges::count(nodes_, ModelFile::None, &ModelFile::Node::parent) == 1;
    SceneObject* holder = hasOneTop ? parent : &SceneObject::Create(name_, parent);

    std::vector<SceneObject*> objects;
    for (const ModelFile::Node& node : nodes_) {
        // A parent must stand before its children in the list, as at() throws for an object that
        // is not made yet.
        SceneObject* above = node.parent == ModelFile::None ? holder : objects.at(node.parent);
        SceneObject& object = SceneObject::Create(node.name, above);
        objects.push_back(&object);
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        if (node.shape != ModelFile::None) AddRenderer(object, shapes_.at(node.shape));
    }
    // Since parents come first, the only node without one is the first object.
    return hasOneTop ? *objects.front() : *holder;
}

void Model::AddRenderer(SceneObject& object, const Shape& shape) {
    if (shape.materials.empty()) return;
    auto& renderer = object.Add<MeshRenderer>(shape.mesh, shape.materials.front());
    renderer.laterMaterials.assign(shape.materials.begin() + 1, shape.materials.end());
}

}  // namespace Korvane
