// The picture that the game draws, in pixels. It fills the window, but may have fewer pixels than
// the window has; pointer positions and the GUI always use the picture's.
#pragma once

#include "core/rect.h"

namespace Korvane::Screen {

int Width();
int Height();

// (0, 0, Width, Height).
Rect Bounds();

// The part that no notch or rounded corner hides, with y running up.
Rect SafeArea();

// The window's own size in pixels, which follows resizing.
int NativeWidth();
int NativeHeight();

// Dots per inch of the display, whatever the resolution scale; 0 when unknown.
float Dpi();

// Draws `scale` (0 to 1) times the window's pixels on each side, and stretches them over it. The
// reported size changes with the next frame. Ignored in a window whose resolution is pinned.
void SetResolutionScale(float scale);
float ResolutionScale();

// Whether the player's input goes to the game. Always true offscreen.
bool Focused();

}  // namespace Korvane::Screen
