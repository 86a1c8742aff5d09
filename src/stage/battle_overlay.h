// What the battle's HUD and the battle's film share. The HUD (battle/live) draws its controls over
// the film (battle/film), which must leave the taps on them alone and frame the battle the way the
// player chose on them.
#pragma once

#include "core/hook.h"
#include "core/rect.h"
#include "core/vector.h"
#include "engine/platform/screen.h"

#include <array>
#include <string_view>
#include <vector>

namespace Korvane::BattleOverlay {

inline constexpr int PlayerTeam = 0;    // the team of the player's ships in every recording
inline constexpr bool OrdersOn = true;  // the player gives fleet orders from the HUD
// Recording time before which the film's move-order arrow ignores the fleets' recorded orders.
inline constexpr double GoClearedT = -1;

// 0 the whole HUD, 1 the camera buttons only, 2 hidden. Kept for the run, so the next battle
// starts as the last one ended.
inline int UiState = 0;

// The camera modes; the film's director follows CamMode.
inline constexpr std::array<std::string_view, 5> CamNames{"Director", "My Fleet", "My Flagship",
                                                          "Enemy Fleet", "Enemy Flagship"};
inline Hook<int()> CamMode;

// The rectangles of the HUD's controls in its last GUI pass, with y running down.
inline std::vector<Rect> hitRects;

// Whether a screen point, with y running up as input gives it, lies on one of the HUD's controls.
inline bool HitUi(Vec2 point) {
    const Vec2 down{point.x, static_cast<float>(Screen::Height()) - point.y};
    for (const Rect& r : hitRects) {
        if (r.Contains(down)) return true;
    }
    return false;
}

// What the HUD asks of the film; the film connects them.
inline Hook<void()> ResetUserCam;      // the player chose the camera mode already in use
inline Hook<float()> WaterOrderStamp;  // unscaled seconds of the last move order on the water

}  // namespace Korvane::BattleOverlay
