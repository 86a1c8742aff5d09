// The sailing controls: the wheel, the sail steps with their dial, the oars, and the buttons that
// change the view. The wheel and the steps are only drawn here; world_taps.h works them.
#pragma once

namespace Korvane::GameUI {

// With the compass.
void DrawControls();

}  // namespace Korvane::GameUI
