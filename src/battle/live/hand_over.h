// The world view gives the screen to a battle's film when the battle's first segment comes, and
// takes it back, as it was, when the battle closes. Nothing of the world is destroyed meanwhile:
// its objects and cameras are only switched off.
#pragma once

#include "battle/film/battle_film.h"
#include "engine/scene/handle.h"

#include <string_view>
#include <vector>

namespace Korvane {
class Camera;
class SceneObject;
}  // namespace Korvane

namespace Korvane::Audio {
class Listener;
}

namespace Korvane::Battle::Director {

class BattleLive;

struct SceneHandOver {
    std::vector<Handle<SceneObject>> rootsBefore;
    std::vector<Handle<SceneObject>> hidRoots;
    std::vector<Handle<Camera>> hidCams;
    // The ears that stay with the spared objects, which would otherwise hear the battle from
    // wherever the world's sound stands.
    std::vector<Handle<Audio::Listener>> hidListeners;
    BattleFilm::SavedLooks oldLooks;
    Handle<SceneObject> film;
    bool built = false;
    int oldVoices = -1;  // the mixer's real voices before the battle raised them

    // The world's tick and the services that run whatever is shown (the server link, the sky,
    // the session itself: the persistent objects) stay; so do these.
    static constexpr std::string_view WorldRoot = "World";
    std::vector<Handle<SceneObject>> spared;
    bool Spared(const SceneObject* root) const;

    // Takes the battle's weather, hides the world and starts the film of `session.rec`.
    void Build(BattleLive& session);
    // Destroys what the battle made, and shows the world again.
    void Restore();
};

}  // namespace Korvane::Battle::Director
