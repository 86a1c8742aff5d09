// The Exit pill of the Hub's header, and the question whether to leave the game, which lies over
// everything else on the screen while it is up.
#pragma once

#include "core/rect.h"

namespace Korvane::Hub {

bool ExitPill(const Rect& area, float k);
// Draws the question while ExitAskOpen is set, and takes every pointer event meanwhile.
void DrawExitAsk();

}  // namespace Korvane::Hub
