/*
 * Puts the running scene aside for a live battle's film and brings it back afterwards. Build takes
 * the weather, switches off the active roots, cameras and listeners, points the film's static
 * hooks at the session and creates the film. Restore destroys the roots that have appeared since,
 * switches on again just what Build switched off, and clears the hooks. The lists of handles link
 * the two: they record what was there and what was changed, and objects that have gone in the
 * meantime are skipped.
 */
#include "battle/live/hand_over.h"

#include "battle/live/battle_live.h"
#include "battle/live/battle_weather_snapshot.h"
#include "engine/audio/audio.h"
#include "engine/audio/listener.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "stage/battle_screen.h"
#include "stage/battle_weather.h"

#include <algorithm>

namespace Korvane::Battle::Director {
namespace {

bool Holds(const std::vector<Handle<SceneObject>>& list, const SceneObject* object) {
    return std::ranges::any_of(list, [object](const auto& held) { return held.Get() == object; });
}

}  // namespace

// Applies both ways: a spared root is neither hidden by Build nor destroyed by Restore, even if it
// appeared during the battle.
bool SceneHandOver::Spared(const SceneObject* root) const {
    return root->persistent || root->name == WorldRoot || Holds(spared, root);
}

// The session must last until Restore, since LiveRec points straight into its recording.
void SceneHandOver::Build(BattleLive& session) {
    built = true;
    BattleWeather::BuildStart();
    BattleWeather::Take(session.rec.windFrom, session.rec.wind);

    rootsBefore.clear();
    hidRoots.clear();
    hidCams.clear();
    hidListeners.clear();
    // Copied, since hiding changes nothing in the list but a film may add to it.
    const std::vector<SceneObject*> roots(Scene::Roots().begin(), Scene::Roots().end());
    for (SceneObject* root : roots) {
        // Noted before the test below, so that spared and inactive roots also count as old and
        // Restore does not destroy them.
        rootsBefore.emplace_back(root);
        // A root that was already inactive is left out of hidRoots; otherwise Restore would wake
        // it. Cameras and listeners follow the same rule.
        if (Spared(root) || !root->Active()) continue;
        hidRoots.emplace_back(root);
        root->SetActive(false);
    }
    const std::vector<Camera*> cameras(Camera::All().begin(), Camera::All().end());
    for (Camera* camera : cameras) {
        if (!camera->Enabled()) continue;
        hidCams.emplace_back(camera);
        camera->SetEnabled(false);
    }
    const std::vector<Component*> components(Scene::Components().begin(),
                                             Scene::Components().end());
    for (Component* component : components) {
        auto* listener = dynamic_cast<Audio::Listener*>(component);
        if (!listener || !listener->Running()) continue;
        hidListeners.emplace_back(listener);
        listener->SetEnabled(false);
    }
    // Until it shows again, what the world's pictures hold and can make again is let go.
    Texture::RestAll();
    ::Korvane::BattleLive::WorldHidden(true);

    BattleAudio::Light = true;
    // A battle's guns, hits and ships need more voices than the world's sound.
    oldVoices = Audio::MaxVoices;
    // Only ever raises the limit: 32 becomes 64, while 100 stays.
    if (Audio::MaxVoices < 64) Audio::MaxVoices = 64;
    // Read before the film exists, so that Restore brings back the looks from before the battle.
    oldLooks = BattleFilm::LooksNow();
    // The hooks are set before the film is added, so it can use them from its first moment.
    BattleFilm::LiveRec = &session.rec;
    // Looks the session up on each call and gives 0 when there is none, rather than holding a
    // pointer that could outlive it.
    BattleFilm::LiveClock = [] { return BattleLive::I ? BattleLive::I->tPlay : 0.0; };
    BattleFilm::LiveScale = [] { return BattleLive::SimScale(); };
    SceneObject& object = SceneObject::Create("BattleFilm");
    object.Add<BattleFilm>();
    film = object;
}

// A second call finds built false and the lists empty, so it only clears the hooks, the audio flag
// and the snapshot again.
void SceneHandOver::Restore() {
    // Without a build rootsBefore is empty, and every root not spared would look new and be
    // destroyed.
    if (built) {
        const std::vector<SceneObject*> roots(Scene::Roots().begin(), Scene::Roots().end());
        for (SceneObject* root : roots) {
            // The film's own object goes this way too, before the world's roots wake.
            if (!Holds(rootsBefore, root) && !Spared(root)) root->Destroy();
        }
    }
    for (const Handle<SceneObject>& root : hidRoots) {
        if (root) root->SetActive(true);
    }
    for (const Handle<Camera>& camera : hidCams) {
        if (camera) camera->SetEnabled(true);
    }
    for (const Handle<Audio::Listener>& listener : hidListeners) {
        if (listener) listener->SetEnabled(true);
    }
    if (built) ::Korvane::BattleLive::WorldHidden(false);
    BattleAudio::Light = false;
    BattleFilm::Sounds = nullptr;
    // -1 means no limit is saved, so a later call cannot overwrite one set since.
    if (oldVoices >= 0) Audio::MaxVoices = oldVoices;
    oldVoices = -1;
    if (built) BattleFilm::RestoreLooks(oldLooks);
    BattleFilm::LiveRec = nullptr;
    BattleFilm::LiveClock = nullptr;
    BattleFilm::LiveScale = nullptr;
    BattleFilm::LiveInstance = nullptr;
    BattleWeather::Clear();
    rootsBefore.clear();
    hidRoots.clear();
    hidCams.clear();
    hidListeners.clear();
    built = false;
}

}  // namespace Korvane::Battle::Director
