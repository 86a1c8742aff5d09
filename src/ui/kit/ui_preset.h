// An interface preset: which parts of the interface show, and how they are tuned. Each field is a
// key of that name in assets/ui_settings.json.
#pragma once

#include <string>

namespace Korvane {

struct UiMapLabels {
    bool enabled = true;
    // These two hold until the player has chosen.
    bool fleetNamesDefault = true;
    bool portNamesDefault = true;
};

struct UiBattleHud {
    bool directOrderV3 = true;
    bool windCompass3D = true;
    bool waterOrderArrow = true;
    bool knbFuseUi = true;  // the turn's timer is a burning fuse
};

struct UiHudLayout {
    float hudScale = 1;
    bool showHud = true;
    bool portExitButton = true;
    bool landWarning = true;
};

struct UiSafeArea {
    float top = 0;
    float bottom = 0;
    float right = 0;
};

struct UiVideo {
    bool tapFlashes = true;
    UiSafeArea safeAreaPortrait;
};

struct UiAudio {
    float sfxVolume = 1;
    float musicVolume = 0.35f;
    float shantiesVolume = 0.55f;
};

struct UiCaravan {
    bool pendingBadge = true;
    bool roleHints = true;
    int creatorTilesLandscape = 5;  // in a row
    int creatorTilesPortrait = 2;
};

struct UiMenuUnify {
    bool portMenuMedal = true;
    bool helmMenuMedal = true;
    bool hubReturnToCaller = true;
    bool helmSummaryCards = true;
    bool battleGlass = true;
    bool navStackV2 = true;
};

// The captain's 3D preview.
struct UiAvatar {
    bool wardrobeV1 = true;
    int previewW = 384;  // pixels
    int previewH = 512;
    int previewMaxFps = 60;
    float previewFov = 24;
    float previewFrameM = 2.35f;  // the height in view, in metres
    float previewDragK = 0.45f;
    float previewSpinDegS = 0;
    float previewStartYaw = 18;
    float idleBreath = 1;
    float cloakSway = 1;
};

struct UiPreset {
    std::string name = "gameplay";
    bool shipDesigner = true;
    UiMapLabels mapLabels;
    UiBattleHud battleHud;
    UiHudLayout hudLayout;
    UiVideo video;
    UiAudio audio;
    UiCaravan caravan;
    UiMenuUnify menuUnify;
    UiAvatar avatar;
};

}  // namespace Korvane
