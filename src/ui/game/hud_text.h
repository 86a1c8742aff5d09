// What the sea's HUD and the port's panel have in common: labels over the world, and the exit.
#pragma once

#include "ui/game/text.h"

namespace Korvane::GameUI {

// As Text, on a dark patch that keeps it readable over any sky.
void HudText(std::string_view text, Anchor anchor, bool bold, const Rect& area, float dp,
             const Color& color);

// The exit button's place, in the top right corner.
Rect ExitG();

}  // namespace Korvane::GameUI
