// A plate of the captain's affairs at a glance: gold, hold, provisions, crew, career, fame, and the
// wind and the sea where the fleet lies. The sea HUD keeps it ready; its layouts leave it out.
#pragma once

namespace Korvane::GameUI {

void DrawHudChip();

}  // namespace Korvane::GameUI
