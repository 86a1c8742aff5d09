// The developer tools that can take over the camera and the input.
#pragma once

#include "core/hook.h"
#include "engine/platform/preferences.h"

#include <string>

namespace Korvane {

namespace GodMode {
inline bool Active = false;
}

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

// The idle cinema may start by itself.
inline constexpr const char* PrefKey = "kor_idle_cinematic";
inline bool IdleOn() {
    return Preferences::GetInt(PrefKey, 1) != 0;
}
inline void SetIdleOn(bool on) {
    Preferences::SetInt(PrefKey, on ? 1 : 0);
}
// Which way the developer films: cinematic, or with the interface and its taps.
inline constexpr const char* LetsPlayPrefKey = "kor_rec_letsplay";
inline bool LetsPlayOn() {
    return Preferences::GetInt(LetsPlayPrefKey, 0) != 0;
}
inline void SetLetsPlayOn(bool on) {
    Preferences::SetInt(LetsPlayPrefKey, on ? 1 : 0);
}

// What the Hub's developer card asks of the director, which connects them.
struct Controls {
    Hook<void()> startNow;
    Hook<void()> recToggle;
    Hook<void()> playClip;
    Hook<void(bool frames)> playPlan;
};
inline Controls Card;
}  // namespace TrailerDirector

namespace ShipShow {
// TODO(tools): a developer's page switches it.
inline bool Active = false;  // The ships' models are being tried out.
}  // namespace ShipShow

namespace LetsPlayDirector {
inline bool Playing = false;
inline bool SkinCycle = false;  // The replay shows off the skins, under full sail.
}  // namespace LetsPlayDirector

}  // namespace Korvane
