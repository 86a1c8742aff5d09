// The one scene: finding things in it, and the calls by which the frame loop runs it.
#pragma once

#include "core/hook.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <span>
#include <string_view>

namespace Korvane::Scene {

// Run around the `build` of the first Load.
inline Signal<> BeforeFirstLoad;
inline Signal<> AfterFirstLoad;
// Run when everything has been drawn, the GUI too: the moment to take a picture.
inline Signal<> AtFrameEnd;

// The top-level objects, oldest first.
std::span<SceneObject* const> Roots();
// Every component, in update order.
std::span<Component* const> Components();

// The first active object of that name, or null. This searches everything: keep a Handle.
SceneObject* Find(std::string_view name);

// The first component of that type on an active object, or null. This searches everything too.
template <class T>
T* Find() {
    for (Component* component : Components()) {
        T* match = dynamic_cast<T*>(component);
        if (match && !component->Doomed() && component->Object().ActiveInScene()) return match;
    }
    return nullptr;
}

// Removes every object that is not persistent, then has `build` create the new ones.
void Load(const std::function<void()>& build);
// Removes every object at once. Not to be called from a component.
void Clear();

// Advances Time, then runs Start, Update, the routines that are due, and LateUpdate.
void Update(double realSeconds);
// Runs AtFrameEnd and the routines that wait for it, then removes what was destroyed.
void EndFrame();

void SetFocused(bool focused);
void SetPaused(bool paused);
// Tells every component, then clears the scene.
void Quit();

}  // namespace Korvane::Scene
