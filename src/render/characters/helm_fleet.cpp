/*
 * Keeps the player's formation and flagship, and carries both into the scene and to the remote
 * side. InstallFleet loads the saved formation and connects the handlers; ChangeFormation then
 * stores a new choice, and FormTick spaces the escorts by it about once a second. The shared
 * `fleet` state holds the timers and each escort's first distance.
 */
#include "render/characters/helm_fleet.h"

#include "core/maths.h"
#include "engine/platform/preferences.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "map/fleet/escort.h"
#include "map/player_seat.h"
#include "model/captain.h"
#include "model/ship.h"
#include "online/remote.h"
#include "online/remote_world.h"
#include "protocol/command_lines.h"
#include "render/characters/helm_view.h"
#include "render/characters/start_scenes.h"

#include <vector>

namespace Korvane::HelmView3D {
namespace {

constexpr double StepEvery = 1;   // seconds between applications of the formation
constexpr double ScanEvery = 10;  // between searches of the scene for escorts
constexpr double MsgSeconds = 3.5;
constexpr float Unchanged = 0.01f;

// An escort as first seen: the distance astern that it was made with is what the formation scales.
struct Follower {
    Handle<Escort> escort;
    float base = 0;
};

struct {
    bool read = false;
    double formT = 0;
    double escScanT = 0;
    bool scanned = false;
    std::vector<Follower> escorts;
} fleet;

int Last() {
    return int(Formations.size()) - 1;
}

// Known escorts keep their stored base and new ones take their present distance. Reading it afresh
// would compound the scaling: at a gap of 1.5, 10 would become 15, then 22.5.
void ScanEscorts(double now) {
    std::vector<Follower> found;
    for (SceneObject* root : Scene::Roots()) {
        for (Escort* escort : root->AllInTree<Escort>()) {
            const auto known = std::ranges::find(fleet.escorts, escort,
                                                 [](const Follower& f) { return f.escort.Get(); });
            found.push_back(
                known != fleet.escorts.end() ? *known : Follower{escort, escort->distanceBehind});
        }
    }
    fleet.escorts = std::move(found);
    fleet.escScanT = now + ScanEvery;
    fleet.scanned = true;
}

void ChangeFormation(int formation, bool send) {
    formation = Clamp(formation, 0, Last());
    // Must come before the assignment: the first call to CurrentFormation loads the saved value
    // into Formation and would overwrite the new one.
    const int old = CurrentFormation();
    Formation = formation;
    // Lets the next FormTick apply the change without waiting out its second.
    fleet.formT = 0;
    if (formation != old) {
        Preferences::SetInt(FormPref, formation);
        Preferences::Save();  // a failure leaves the formation set for this run
    }
    if (send && Remote::On) Remote::Send(Wire::Formation{formation});
}

bool FlagshipFromHub(Captain& captain, int ship) {
    const int ships = int(captain.ships.size());
    // Index 0 is the flagship already, so only a later, non-null ship will do.
    if (ship <= 0 || !FlagshipUi || ship >= ships || !captain.ships[size_t(ship)]) return false;
    MakeFlagship(captain, ship);
    return true;
}

}  // namespace

int CurrentFormation() {
    // The preference is read once, and clamped in case the saved number is outside the present
    // list.
    if (!std::exchange(fleet.read, true)) {
        Formation = Clamp(Preferences::GetInt(FormPref, 0), 0, Last());
    }
    return Formation;
}

void FormTick() {
    const double now = Time::UnscaledNow();
    if (!FormationOn || now < fleet.formT) return;
    fleet.formT = now + StepEvery;
    if (!PlayerSeat()) return;

    // An escort that has gone brings the next scan forward, which drops it from the list.
    const bool lost =
        std::ranges::any_of(fleet.escorts, [](const Follower& f) { return !f.escort; });
    if (!fleet.scanned || now > fleet.escScanT || lost) ScanEscorts(now);
    const float gap = FormGap[size_t(CurrentFormation())];
    for (const Follower& follower : fleet.escorts) {
        Escort* escort = follower.escort;
        if (!escort) continue;
        const float wanted = gap * follower.base;
        if (std::abs(escort->distanceBehind - wanted) > Unchanged) escort->distanceBehind = wanted;
    }
}

void MakeFlagship(Captain& captain, int ship) {
    if (ship <= 0 || ship >= int(captain.ships.size()) || !captain.ships[size_t(ship)]) return;
    // Runs while the old flagship is still in front. The swap then gives her the new one's place,
    // and the index sent is the one from before the swap.
    RestoreGuns();
    std::swap(captain.ships.front(), captain.ships[size_t(ship)]);
    if (Remote::On) Remote::Send(Wire::Flagship{ship});
    LoginScene3D::RememberShip(captain);
    cards.shipIdx = 0;
    Say(captain.ships.front()->name + " is your flagship now.");
}

void Say(std::string_view text) {
    msg = text;
    msgT = Time::UnscaledNow() + MsgSeconds;
}

void InstallFleet() {
    CurrentFormation();
    SetFormation.Connect(ChangeFormation);
    MakeFlagshipFromHub.Connect(FlagshipFromHub);
    // Formations arriving by this event are applied with `send` false, so they are not sent out
    // again.
    if (RemoteWorld::I) {
        RemoteWorld::I->events.formationSent.Connect(
            [](int formation) { ChangeFormation(formation, false); });
    }
}

}  // namespace Korvane::HelmView3D
