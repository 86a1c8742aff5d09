// The units in which screens are laid out. Each is a number of pixels, and is worked out at every
// call, so it follows the window, the render scale and the player's HUD scale at once.
#pragma once

#include "core/rect.h"

namespace Korvane {

namespace GameUI {

inline bool StyledHud = true;  // widgets wear the HUD skin instead of plain fills
inline float MinDp = 13;       // the smallest size that a text starts from, in units
inline float ResScale = 1;     // the render resolution over the native one
inline float uCap = 0;         // bounds U while a window that must fit is drawn; 0 for no bound
inline float kCap = 0;         // the same for FixK

// The game screen's layout unit: about a 540th of a landscape screen's height.
float U();
// A coarser unit for cards and windows: a hundredth of the long side, at most a 60th of the short.
float FixK();

}  // namespace GameUI

namespace LoginScene3D {
// The density unit of the glass widgets and the start screens. It ignores the HUD scale.
float Dp();
}  // namespace LoginScene3D

// The part of the screen that no notch hides, with y running down.
Rect SafeBounds();
// At least as wide as high.
bool Landscape();

}  // namespace Korvane
