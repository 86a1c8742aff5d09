// The sea HUD's small buttons, for a bug report, the exit and recording a clip; and the strip that
// asks for the screen to be turned.
#pragma once

namespace Korvane::GameUI {

inline bool RecButton = true;

// With the exit.
void DrawBugButton();

bool RecShown();
void DrawRecButton();

void DrawPortraitStrip();

}  // namespace Korvane::GameUI
