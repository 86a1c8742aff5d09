// The scene's own list of all components, in update order, and the phases that run through it.
#pragma once

#include <span>
#include <vector>

namespace Korvane {

class Component;

class ComponentSchedule {
public:
    static ComponentSchedule& Get();

    std::span<Component* const> All() const { return components_; }

    // Lists the component, and makes its first calls.
    void Add(Component& component);

    void Update();
    void LateUpdate();
    void TellFocus(bool focused);
    void TellPause(bool paused);
    void TellQuit();

    // Makes the last calls to the destroyed components, and unlists them.
    void RetireDoomed();

private:
    void RunPhase(void (Component::*phase)());
    void StartNew();
    void Sort();
    template <class Function>
    void ForEach(Function function);

    std::vector<Component*> components_;
    bool sorted_ = true;
};

}  // namespace Korvane
