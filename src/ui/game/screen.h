// The game screen: the root of all that is drawn over the world. See docs/screens.md.
#pragma once

namespace Korvane::GameUI {

inline constexpr int TargetFps = 60;

// After the link, if there is to be one. The screen ends with the scene.
void Install();

}  // namespace Korvane::GameUI
