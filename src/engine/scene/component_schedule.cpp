/*
 * Walks one list of components for each phase, with each call guarded so that an exception does
 * not stop the walk. Destroyed components stay listed until RetireDoomed, so indexes stay valid
 * during the other walks.
 */
#include "engine/scene/component_schedule.h"

#include "engine/scene/component.h"
#include "engine/scene/guarded_call.h"

#include <algorithm>

namespace Korvane {

ComponentSchedule& ComponentSchedule::Get() {
    static auto& schedule = *new ComponentSchedule;
    return schedule;
}

// By index, because a call may add components. Those are visited too.
template <class Function>
void ComponentSchedule::ForEach(Function function) {
    for (size_t i = 0; i < components_.size(); ++i) {
        GuardedCall([&] { function(*components_[i]); });
    }
}

void ComponentSchedule::Add(Component& component) {
    component.order_ = component.UpdateOrder();
    // Comparing with the last is enough: after orders 0 and 10, adding 5 asks for a sort, adding
    // 10 does not.
    if (!components_.empty() && component.order_ < components_.back()->order_) sorted_ = false;
    components_.push_back(&component);
    GuardedCall([&] { component.OnCreate(); });
    component.RefreshRunning();
}

void ComponentSchedule::Update() {
    RunPhase(&Component::Update);
}
void ComponentSchedule::LateUpdate() {
    RunPhase(&Component::LateUpdate);
}

void ComponentSchedule::RunPhase(void (Component::*phase)()) {
    Sort();
    StartNew();
    // A Start may add components, so the list may need sorting again. One added during the phase
    // itself has not started, and waits for the next phase.
    Sort();
    ForEach([phase](Component& component) {
        if (component.running_ && component.started_) (component.*phase)();
    });
}

void ComponentSchedule::StartNew() {
    ForEach([](Component& component) {
        if (component.started_ || !component.running_) return;
        // Set first, so a Start that throws is not repeated.
        component.started_ = true;
        component.Start();
    });
}

void ComponentSchedule::Sort() {
    // A stable sort keeps components of equal order by age.
    if (!sorted_) std::ranges::stable_sort(components_, {}, &Component::order_);
    sorted_ = true;
}

void ComponentSchedule::TellFocus(bool focused) {
    ForEach([focused](Component& component) {
        if (component.running_) component.OnFocus(focused);
    });
}

void ComponentSchedule::TellPause(bool paused) {
    ForEach([paused](Component& component) {
        if (component.running_) component.OnPause(paused);
    });
}

void ComponentSchedule::TellQuit() {
    ForEach([](Component& component) {
        // Unlike focus and pause, this also reaches components that are not running.
        if (!component.doomed_) component.OnQuit();
    });
}

void ComponentSchedule::RetireDoomed() {
    // An OnDestroy may destroy a component that the walk has already passed.
    for (bool retiredAny = true; retiredAny;) {
        retiredAny = false;
        ForEach([&retiredAny](Component& component) {
            // Skipping the retired ones gives each a single OnDestroy, and lets the loop end once
            // a pass finds none.
            if (!component.doomed_ || component.retired_) return;
            retiredAny = true;
            component.Retire();
        });
    }
    // Erased only after the walks, since removing entries during one would shift the indexes.
    std::erase_if(components_, [](const Component* component) { return component->retired_; });
}

}  // namespace Korvane
