// The game screen: the root of all that is drawn over the world. See docs/screens.md.
#pragma once

#include <string_view>

namespace Korvane::GameUI {

inline constexpr int TargetFps = 60;
// Of the object that holds the screen. Switched off, the screen neither updates nor draws.
inline constexpr std::string_view ObjectName = "GameUI";

// After the link, if there is to be one. The screen ends with the scene.
void Install();

}  // namespace Korvane::GameUI
