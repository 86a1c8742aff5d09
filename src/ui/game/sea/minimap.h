// The sea round the player's fleet, in the HUD's corner: a piece of the globe, or a flat window.
#pragma once

namespace Korvane::GameUI {

void DrawMinimap();

}  // namespace Korvane::GameUI
