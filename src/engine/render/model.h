// A packaged glTF model, from which any number of objects can be made. They share its meshes.
#pragma once

#include "engine/assets/model_file.h"
#include "engine/assets/resources.h"
#include "engine/render/fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class SceneObject;

class Model {
public:
    // Loaded once and kept. Null if it is missing or damaged, and the log says why, once.
    static const Model* Load(std::string_view path,
                             Resources::Need need = Resources::Need::Required);

    Model(std::string name, ModelFile file);

    // Makes an object for each node, with a MeshRenderer where it has a mesh, and returns the top
    // one: the file's own if it has just one, else a new one named after the file. The materials
    // are plain colours that carry the file's material names.
    SceneObject& Spawn(SceneObject* parent = nullptr) const;

private:
    struct Shape {
        MeshPtr mesh;
        std::vector<MaterialPtr> materials;
    };

    static void AddRenderer(SceneObject& object, const Shape& shape);

    std::string name_;
    std::vector<Shape> shapes_;
    std::vector<ModelFile::Node> nodes_;
};

}  // namespace Korvane
