// The one line of news that shows for a few seconds, and the warning of land ahead.
#pragma once

#include "core/rect.h"
#include "model/refusal.h"

#include <optional>
#include <string_view>

namespace Korvane::GameUI {

// Replaces the toast that shows. The fleet's land warning flashes as a banner instead.
void Say(std::string_view text);

// Says why a command was refused, if it was: Do(Actions::Buy(good, 10)).
void Do(const Refusal& refusal);

// Where the toast stands: below `chipBottom`, and right of `keepClear`, a control in the top left
// corner that its plate would otherwise cover.
Rect ToastPlate(float chipBottom, const Rect& keepClear = {});
// Over a full-screen window, whose header holds its title and ways out and whose first lines say
// what it shows: in the `room` of the header that these leave, if it is wide enough to be read.
std::optional<Rect> ToastPlateIn(const Rect& room);

// For the screen's pass.
void DrawToast(const Rect& plate);

}  // namespace Korvane::GameUI
