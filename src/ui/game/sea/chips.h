// The two notices at the top of the sea HUD: where the autopilot is bound, and what the sea is
// doing to the fleet.
#pragma once

namespace Korvane::GameUI {

// The fleet follows a route, its own or the server's.
bool OnAutopilot();

void DrawChip();
void DrawWxChip();
// The y down to which they reach.
float ChipsBottom();

}  // namespace Korvane::GameUI
