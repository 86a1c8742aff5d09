// The game screen at sea: the HUD, and the windows and cards that open over it.
#pragma once

namespace Korvane::GameUI {

void InstallSea();

// The toast and the portrait strip, which other screens show too.
void DrawNotices();
void DrawSea();

}  // namespace Korvane::GameUI
