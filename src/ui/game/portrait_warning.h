// Telling a player who holds the screen upright that the game is made for landscape: the first time
// in a popup, and after that in a strip for a few seconds.
#pragma once

namespace Korvane::GameUI {

inline bool PortraitWarn = true;
inline bool PortraitWarnRot = true;  // the strip

inline double pwStripUntil = 0;  // the unscaled time until which the strip shows
// The screen's shape at the last tick: a turn from landscape to portrait shows the strip, and a
// launch upright shows none.
inline bool pwWasLandscape = false;

// Once a frame, except on the start screens.
void PortraitWarnTick();

// For the rest of this run the popup counts as shown.
void SkipPortraitWarning();

}  // namespace Korvane::GameUI
