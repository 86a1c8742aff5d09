#include "engine/audio/listener.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Korvane::Audio {
namespace {

constexpr float CutSpeed = 343;  // a second, in the units of the world: the battle's are metres

}  // namespace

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
    Vec3 velocity = placed_ && dt > 0 ? (position - lastPosition_) / dt : Vec3(0);
    // A camera that cuts to another place has not flown there: faster than sound is a cut, and
    // would bend every pitch for a frame.
    if (glm::length(velocity) > CutSpeed) velocity = Vec3(0);
    lastPosition_ = position;
    placed_ = true;
    SetListener(position, Object().Forward(), Object().Up(), velocity);
}

}  // namespace Korvane::Audio
