/*
 * Turns changes to a component's flags into its calls. SetEnabled and Destroy both end in
 * RefreshRunning, which calls only when the combined state flips.
 */
#include "engine/scene/component.h"

#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (object_) RefreshRunning();
}

void Component::Destroy() {
    if (doomed_) return;
    doomed_ = true;
    SceneGraph::Get().NoteDoomed();
    RefreshRunning();
}

void Component::RefreshRunning() {
    const bool running = enabled_ && !doomed_ && object_->ActiveInScene();
    if (running == running_) return;
    // Set before the call, so a change made inside OnEnable or OnDisable compares with the new
    // state.
    running_ = running;
    GuardedCall([&] { running ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    retired_ = true;
    GuardedCall([this] { OnDestroy(); });
    ExpireHandles();
}

}  // namespace Korvane
