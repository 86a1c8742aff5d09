// The developer tools that can take over the camera and the input.
#pragma once

#include "core/hook.h"
#include "core/vector.h"
#include "engine/platform/preferences.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

// The developer's editor of the lanes and harbours. Only the server, or the offline code, unlocks
// it.
namespace GodMode {
inline bool Active = false;      // the editor is open, for one who may use it
inline bool Enabled = true;      // while false nothing unlocks it, and the Hub hides its card
inline bool Authorized = false;  // never kept: it is granted again in every run
inline std::string PromoMsg;     // under the Hub's promo card
inline bool PromoOk = false;     // PromoMsg tells of a success
inline Hook<void(std::string_view code)> Redeem;
// The harbour pilot, each frame once there is a world: applies the harbours saved offline, once.
inline Hook<void()> ApplyStoredHarbours;
// The game screen: the editor's input each frame while Active, its drawing in every GUI pass, and
// each tap, which it takes when it falls on the button that opens the editor (GUI pixels).
inline Hook<void()> EditorTick;
inline Hook<void()> DrawEditor;
inline Hook<bool(Vec2 gui)> TakesTap;
}  // namespace GodMode

namespace TrailerDirector {
inline bool playOn = false;       // A recorded clip is being played back.
inline bool planOn = false;       // Or planned.
inline bool HideUi = false;       // The idle cinema or a replay hides the whole interface.
inline bool BlockUi = false;      // Input is swallowed.
inline bool CloseHubReq = false;  // The Hub is to close at its next GUI pass.

// The idle cinema plays; the sea's sound swells for it.
inline bool IdleCinematicActive = false;

// The last word of the director, shown by its card.
inline std::string Status;

// The idle cinema may start by itself: the player's choice, which the Hub's card shows. Both
// switches are saved the moment they change.
inline constexpr const char* PrefKey = "kor_idle_cinematic";
inline bool IdleOn() {
    return Preferences::GetInt(PrefKey, 1) != 0;
}
// A program's option may decide for its own run, and leaves the player's choice as it is stored.
inline std::optional<bool> IdleThisRun;
inline void SetIdleForRun(bool on) {
    IdleThisRun = on;
}
inline void SetIdleOn(bool on) {
    IdleThisRun.reset();  // the player has chosen again, for this run too
    Preferences::SetInt(PrefKey, on ? 1 : 0);
    Preferences::Save();
}
inline bool IdleStarts() {
    return IdleThisRun.value_or(IdleOn());
}
// Which way the developer films: cinematic, or with the interface and its taps.
inline constexpr const char* LetsPlayPrefKey = "kor_rec_letsplay";
inline bool LetsPlayOn() {
    return Preferences::GetInt(LetsPlayPrefKey, 0) != 0;
}
inline void SetLetsPlayOn(bool on) {
    Preferences::SetInt(LetsPlayPrefKey, on ? 1 : 0);
    Preferences::Save();
}

// What the Hub's developer card asks of the director, which connects them.
struct Controls {
    Hook<void()> startNow;
    Hook<void()> recToggle;
    Hook<void()> playClip;
    Hook<void(bool frames)> playPlan;
};
inline Controls Card;

// The flashes of a replay's taps, drawn last in the game screen's pass.
inline Hook<void()> DrawTapFlashes;
}  // namespace TrailerDirector

namespace ShipShow {
// The ships' models are being tried out. Cinemas and replays switch it off.
inline bool Active = false;
}  // namespace ShipShow

namespace LetsPlayDirector {
inline bool Playing = false;
inline bool SkinCycle = false;  // The replay shows off the skins, under full sail.
}  // namespace LetsPlayDirector

}  // namespace Korvane
