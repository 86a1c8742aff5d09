// The one line of news that shows for a few seconds, and the warning of land ahead.
#pragma once

#include "model/refusal.h"

#include <string_view>

namespace Korvane::GameUI {

// Replaces the toast that shows. The fleet's land warning flashes as a banner instead.
void Say(std::string_view text);

// Says why a command was refused, if it was: Do(Actions::Buy(good, 10)).
void Do(const Refusal& refusal);

// For the screen's pass. The toast keeps below `chipBottom`.
void DrawToast(float chipBottom);

}  // namespace Korvane::GameUI
