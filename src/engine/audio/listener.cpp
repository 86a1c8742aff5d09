#include "engine/audio/listener.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Korvane::Audio {

Listener* Listener::Other(const Listener* except) {
    for (Component* component : Scene::Components()) {
        auto* listener = dynamic_cast<Listener*>(component);
        if (listener && listener != except && listener->Running()) return listener;
    }
    return nullptr;
}

void Listener::LateUpdate() {
    if (Other(nullptr) != this) return;
    const Vec3 position = Object().Position();
    const float dt = Time::UnscaledDelta();
    const Vec3 velocity = placed_ && dt > 0 ? (position - lastPosition_) / dt : Vec3(0);
    lastPosition_ = position;
    placed_ = true;
    SetListener(position, Object().Forward(), Object().Up(), velocity);
}

}  // namespace Korvane::Audio
