#include "engine/scene/scene.h"

#include "engine/scene/component_schedule.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/time.h"

#include <utility>

namespace Korvane::Scene {
namespace {

bool loadedBefore = false;

SceneObject* FindActive(std::span<SceneObject* const> objects, std::string_view name) {
    for (SceneObject* object : objects) {
        if (!object->ActiveInScene()) continue;
        if (object->name == name) return object;
        if (SceneObject* found = FindActive(object->Children(), name)) return found;
    }
    return nullptr;
}

void RemoveRoots(bool persistentToo) {
    const std::vector<SceneObject*> roots = SceneGraph::Get().Roots();
    for (SceneObject* root : roots) {
        if (persistentToo || !root->persistent) root->Destroy();
    }
    SceneGraph::Get().RemoveDoomed();
}

}  // namespace

std::span<SceneObject* const> Roots() {
    return SceneGraph::Get().Roots();
}

std::span<Component* const> Components() {
    return ComponentSchedule::Get().All();
}

SceneObject* Find(std::string_view name) {
    return FindActive(Roots(), name);
}

void Load(const std::function<void()>& build) {
    const bool first = !std::exchange(loadedBefore, true);
    if (first) {
        BeforeFirstLoad();
    } else {
        RemoveRoots(false);
    }
    build();
    if (first) AfterFirstLoad();
}

void Clear() {
    RemoveRoots(true);
    loadedBefore = false;
}

void Update(double realSeconds) {
    Time::Advance(realSeconds);
    ComponentSchedule::Get().Update();
    ResumeTimedRoutines();
    ComponentSchedule::Get().LateUpdate();
}

void EndFrame() {
    GuardedCall(AtFrameEnd);
    ResumeFrameEndRoutines();
    DropFinishedRoutines();
    SceneGraph::Get().RemoveDoomed();
}

void SetFocused(bool focused) {
    ComponentSchedule::Get().TellFocus(focused);
}

void SetPaused(bool paused) {
    ComponentSchedule::Get().TellPause(paused);
}

void Quit() {
    ComponentSchedule::Get().TellQuit();
    Clear();
}

}  // namespace Korvane::Scene
