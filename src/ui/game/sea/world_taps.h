// What a finger means at sea: which control it has taken hold of, or what it has tapped in the
// world. Positions are pointer pixels, y up.
#pragma once

#include "ui/game/pointer.h"

namespace Korvane::GameUI {

// For a pointer that has just gone down.
Role RoleAt(Vec2 pointer);
void WorkControl(Role tapped);

// Takes the frame's tap, unless it is for a button of the HUD, which claims it when it is drawn.
// It opens the card of a port or a fleet, or sets a course.
void GiveTapToSea();

}  // namespace Korvane::GameUI
