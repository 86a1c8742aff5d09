// The ears of the scene: put one on the camera's object, and 3D sources are heard from there.
// When several are enabled, the oldest is heard.
#pragma once

#include "core/vector.h"
#include "engine/scene/component.h"

namespace Korvane::Audio {

class Listener : public Component {
public:
    // Any enabled listener on an active object, other than `except`.
    static Listener* Other(const Listener* except);

private:
    int UpdateOrder() const override { return 1000; }  // after the cameras have moved
    void LateUpdate() override;

    Vec3 lastPosition_{0};
    bool placed_ = false;
};

}  // namespace Korvane::Audio
