// The visual profile and the interface preset that the game runs with.
//
// They lie below the views that they tune, so each view asks for its share in its Install():
//
//     GameSettings::FollowVisual([](const VisualProfile& profile) {
//         WeatherView::CloudsV2 = profile.atmosphere.cloudsV2;
//     });
//
// A follower only copies. What it is given is already within its limits, and has the player's own
// choices of sea quality and map labels laid over it; a setter that stores such a choice may be
// used freely, since the stored choices are put back afterwards.
#pragma once

#include "ui/kit/ui_preset.h"
#include "ui/kit/visual_profile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::GameSettings {

// Preferences: the names of the profile and the preset, and the player's own choices.
inline constexpr std::string_view PrefVisual = "GS.VisualProfile";
inline constexpr std::string_view PrefUi = "GS.UiPreset";
inline constexpr std::string_view PrefSeaQ = "SeaWaveQ";
inline constexpr std::string_view PrefFleet = "MapFleetNames";
inline constexpr std::string_view PrefPort = "MapPortNames";

// ---- What the preset says to the screens ----

inline float HudScale = 1;
inline bool ShowHud = true;
inline bool PortExitButton = true;
inline bool LandWarning = true;      // "land ahead" flashes, instead of being a toast
inline bool TapFlashes = true;       // a replay marks where the player tapped
inline UiSafeArea SafeAreaPortrait;  // kept clear on an upright screen, over the device's own

inline bool CarPendingBadge = true;  // caravans show their pending orders
inline bool CarRoleHints = true;
inline int CarTilesLandscape = 5;
inline int CarTilesPortrait = 2;

inline bool MuPortMenu = true;      // the menu's medal in port
inline bool MuHelmMenu = true;      // and at the helm
inline bool MuReturnCaller = true;  // the Hub returns to the screen that opened it
inline bool MuHelmCards = true;
inline bool MuBattleGlass = true;

// The sound's levels, until the player has chosen his own.
inline float SfxVolume = 1;
inline float MusicVolume = 0.35f;
inline float ShantiesVolume = 0.55f;

// The profile's chapter on recording the game on video, kept as it stands. Nothing reads it: a
// trailer plan carries its own rate and hours.
inline VsCapture Capture;

// The names of what was applied last; empty before that.
inline std::string VisualApplied;
inline std::string UiApplied;

// ---- Applying ----

// Calls `copy` now if something has been applied, and again whenever something is.
//
// The battle's film follows its decorations, misses, sinking, surrender flags, powder and magazine
// blasts, smoke splitting, drone camera, wind compass and order arrow; the session its turn's fuse,
// the HUD its direct orders, and the battle's sound its mixing rules and multi-barrel blasts. The
// captain's 3D preview follows its size, frame rate, lens, framing, drag, spin, breath and cloak.
// The harbour follows its live water, waves, waterline pivot, depth, shelter, breakers, fetch and
// wind; its sky and clouds, which lie below the views, are copied here, as are the menu's close
// buttons.
void FollowVisual(std::function<void(const VisualProfile&)> copy);
void FollowUi(std::function<void(const UiPreset&)> copy);

inline bool AutoApply = true;
// At start-up, before anything follows: applies the profile and the preset that the preferences
// name.
void Install();

// A video overrides the player's choices for its duration, and never lowers the quality.
void ApplyVisual(std::string_view profile, bool isVideoCapture = false);
void ApplyUI(std::string_view preset, bool isVideoCapture = false);

// What is in force, to come back to after a video, with the player's stored choices of sea quality
// and map labels as they were.
struct Snapshot {
    VisualProfile visual;
    UiPreset ui;
    bool visualForVideo = false;
    bool uiForVideo = false;
    std::optional<int> storedSeaQ;
    std::optional<int> storedFleet;
    std::optional<int> storedPort;
};

Snapshot CaptureSnapshot();
void RestoreSnapshot(const Snapshot& snapshot);

}  // namespace Korvane::GameSettings
