// The game screen at sea: the HUD, and the windows and cards that open over it.
#pragma once

#include "core/rect.h"

namespace Korvane::GameUI {

void InstallSea();

// The toast and the portrait strip, which other screens show too. The toast stands right of
// `keepClear`, the minimap where one is drawn, when it would cover it; over a window drawn in this
// frame, in the room that the title and buttons leave in its header.
void DrawNotices(const Rect& keepClear = {});
void DrawSea();

}  // namespace Korvane::GameUI
