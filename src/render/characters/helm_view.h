// The view from the flagship's own deck, at sea in the deck view: the helmsman's place behind the
// wheel, and three close looks at the ship (her captain's quarter astern, her hold, her broadside)
// over which the sea screen shows a card. The camera flies in from wherever the fleet camera had it
// and, on leaving, back to the pose that the fleet camera has at that moment.
//
// What others read of it (On, State, WantTranslucentSails) is in stage/helm_view.h. Main thread
// only.
//
// The ship model's own frame: x to starboard, y to the bow, z DOWN.
#pragma once

#include "core/vector.h"
#include "engine/scene/geometry.h"
#include "model/fwd.h"
#include "stage/helm_view.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class Camera;
class SceneObject;

namespace HelmView3D {

// The views, as `State` holds them.
enum View { AtHelm = 1, CaptainView, HoldView, ShipView };

inline bool Enabled = true;
inline constexpr float ExitS = 0.9f;  // seconds of the flight back
inline constexpr float HelmFov = 62;
inline constexpr float InspectFov = 55;  // of the other views, and given back on leaving

inline bool exiting = false;
inline bool arrived = false;  // the camera has reached the helm
inline float yaw = 0;         // the look at the helm, degrees, -160..160
inline bool gunsShow = true;  // the broadside runs the flagship's guns out

// Where the cards stand; the view resets them on entering and on a change of view.
struct CardState {
    int capTab = 0, holdTab = 0, shipTab = 0;
    int selSkill = -1;
    std::optional<std::string> selGood;
    int scrollKey = -1;
    float scrollY = 0, contentH = 0, dragAcc = 0;
    int shipIdx = 0;  // the fleet's ship that the ship card shows; 0 is the flagship
    float cargoScroll = 0;
};
inline CardState cards;

// `Enter` (stage/helm_view.h) starts the view at the helm; where it cannot start, the Hub's fleet
// page opens instead.
// Flies back to the fleet camera; then the view is off.
void Exit();
// 1 to 4; ignored while off or leaving.
void SetState(int state);
// Ends the view at once, giving back all it changed on the ship and the camera.
void Off();

// Gives the flagship back her own guns, if the broadside lent her some.
void RestoreGuns();
// The ship that the broadside armed for show, and the guns she really has.
const Ship* LentGunsShip();
const Loadout* OwnGuns();

// For the in-world port view: a place behind and above the flagship's wheel, as the ship's root
// position and an offset from it in the world. None while the view is on, or for a ship without a
// hull to stand on. Where a mast stands close before it on the way to `lookingAt`, it steps on
// along that line until the mast is behind it, so that it looks the same way.
struct Eye {
    Vec3d rootPos{0.0};
    Vec3 off{0.0f};
};
std::optional<Eye> HarborEye(const SceneObject& fleet, const Vec3d& lookingAt);

// What the analysis of a ship's model found, in the model's frame; for tests.
struct HullInfo {
    Bounds hull;
    float deckZ = 0, waterZ = 0;
    bool haveHelm = false;
    Vec3 helmLocal{0.0f};
    std::vector<Bounds> masts;  // but the ensign's staff
};
std::optional<HullInfo> Analyse(SceneObject& modelRoot);

// Where the camera wants to be in each view, in the model's frame (camera point and look-at).
struct Sight {
    Vec3 from{0.0f}, at{0.0f};
    float fov = InspectFov;
};
Sight Target(int state, const HullInfo& info, float aspect, float lookYaw);

// Connects the fleet camera's rider hooks, the sea's tap and the Hub's fleet page.
void Install();

}  // namespace HelmView3D
}  // namespace Korvane
