// A piece of behaviour on a scene object. Derive, override the calls you need, and add it with
// SceneObject::Add<T>().
//
// The order of calls:
//   OnCreate, OnEnable     inside Add<T>()
//   Start                  once, before the component's first Update or LateUpdate
//   Update, LateUpdate     each frame; every Update comes before any LateUpdate
//   OnDisable              when it stops running: disabled, deactivated or destroyed
//   OnDestroy              when the frame in which it was destroyed ends
// Within a phase components go by UpdateOrder(), then by age. An exception that leaves a call is
// logged, and the frame goes on. To take part in the GUI pass, hold a GuiLayer.
#pragma once

#include "engine/scene/handle.h"

namespace Korvane {

class SceneObject;

class Component : public Tracked {
public:
    virtual ~Component() = default;

    // Not available in the constructor: use OnCreate.
    SceneObject& Object() const { return *object_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the scene.
    bool Running() const { return running_; }

    // It gets no more updates, and is removed when the frame ends.
    void Destroy();
    bool Doomed() const { return doomed_; }

private:
    friend class SceneObject;
    friend class SceneGraph;
    friend class ComponentSchedule;

    // Read once, when the component is added.
    virtual int UpdateOrder() const { return 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    void RefreshRunning();
    void Retire();

    SceneObject* object_ = nullptr;
    int order_ = 0;
    bool enabled_ = true;
    bool running_ = false;
    bool started_ = false;
    bool doomed_ = false;
    bool retired_ = false;
};

}  // namespace Korvane
