#include "engine/scene/scene_graph.h"

#include "engine/scene/component_schedule.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

#include <utility>

namespace Korvane {

// What has been unlinked from the scene. Destructors run only once the scene is whole again.
struct SceneGraph::Remains {
    std::vector<std::unique_ptr<Component>> components;
    std::vector<SceneObject*> objects;
};

SceneGraph& SceneGraph::Get() {
    // Never destroyed: components must not be torn down among the program's other statics.
    static auto& graph = *new SceneGraph;
    return graph;
}

void SceneGraph::RemoveDoomed() {
    while (std::exchange(anyDoomed_, false)) {
        ComponentSchedule::Get().RetireDoomed();
        Remains remains;
        Collect(roots_, remains);
        DropFinishedRoutines();
        remains.components.clear();
        for (SceneObject* object : remains.objects)
            delete object;
    }
}

void SceneGraph::Collect(std::vector<SceneObject*>& objects, Remains& remains) {
    for (SceneObject* object : objects) {
        Collect(object->children_, remains);
        for (auto& component : object->components_) {
            if (component->retired_) remains.components.push_back(std::move(component));
        }
        std::erase(object->components_, nullptr);
        if (!object->doomed_) continue;
        object->ExpireHandles();
        remains.objects.push_back(object);
    }
    std::erase_if(objects, [](const SceneObject* object) { return object->doomed_; });
}

}  // namespace Korvane
