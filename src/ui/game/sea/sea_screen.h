// The game screen at sea: the HUD, and the windows and cards that open over it.
#pragma once

#include "core/rect.h"

#include <span>

namespace Korvane::GameUI {

void InstallSea();

// The toast and the portrait strip, which other screens show too. The toast stands below the
// controls of `keepClear`, those drawn along the top, when it would cover them; over a window drawn
// in this frame, in the room that the title and buttons leave in its header.
void DrawNotices(std::span<const Rect> keepClear = {});
void DrawSea();

}  // namespace Korvane::GameUI
