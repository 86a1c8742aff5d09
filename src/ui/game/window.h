// The frame of a full-screen window: its backdrop, and a header with the title and the back, exit
// and close buttons. In port it takes the colours of the port's culture.
#pragma once

#include "core/rect.h"

#include <functional>
#include <string_view>

namespace Korvane::GameUI {

using Back = std::function<void()>;

inline bool TitleRowUi = true;    // a long title moves to a row of its own
inline bool PortThemeOn = true;   // over the port's 3D view, windows are themed and see-through
inline bool BuildingBgOn = true;  // otherwise the building's picture lies behind them
inline float PortBackdropA = 0.78f;

inline constexpr float TitlePx = 4.6f;  // in FixK

// Bounds for U and FixK (`uCap`, `kCap`) while a window that must fit the screen is drawn. The unit
// is the largest at which a design of `design` units fits; the coarser unit leaves room for tabs,
// two lines and a row of cards down the screen, and for two tiles across it.
inline constexpr Vec2 WideDesign{780, 440};
float WindowUnit(Vec2 design = WideDesign);
float WindowK();

// Draws the frame and gives the room for the content. `back`, and what the close button does, run
// inside this call, and the window goes on drawing for the frame. A themed frame leaves
// HudStyle::GlassAlpha and Accent set for the content; the port's layer puts them back.
Rect FullScreen(std::string_view title, const Back& back);
// The widest stretch of the header of the window drawn in this frame that neither its title nor
// its buttons take; empty without a window.
Rect HeaderSpare();
// Call once the game's screen is drawn. A window drawn in this frame that is still open dims the
// world's next picture; one that a tap closed after it was drawn does not, so that the world shows
// in full at once.
void VeilIfStillOpen();

// The name of the open building for themes and pictures.
std::string_view BuildingKey();

// Over the legacy preview of the port, windows take only a part of the screen.
bool GlassWin();
Rect GlassPanelRect();

}  // namespace Korvane::GameUI
