// What the world's views ask of the game screen. Without one, nothing covers or touches them.
#pragma once

#include "core/hook.h"
#include "core/rect.h"

namespace Korvane::GameUI {

inline bool ManualControls = true;  // The keyboard steers.

inline Hook<bool()> IsDocked;
// A panel, a card or the editor is open.
inline Hook<bool()> Overlay;
// A pointer is down on the interface.
inline Hook<bool()> AnyUiTouch;
// One of the sea HUD's controls lies on this GUI rectangle, and would hide what is drawn there.
inline Hook<bool(const Rect&)> HudCovers;

}  // namespace Korvane::GameUI
