// The one line of news that shows for a few seconds, and the warning of land ahead.
#pragma once

#include "core/rect.h"
#include "model/refusal.h"

#include <optional>
#include <span>
#include <string_view>

namespace Korvane::GameUI {

// Replaces the toast that shows. The fleet's land warning flashes as a banner instead.
void Say(std::string_view text);

// Says why a command was refused, if it was: Do(Actions::Buy(good, 10)).
void Do(const Refusal& refusal);

// Where the toast stands: centred below `chipBottom`, and below those of `keepClear`, controls
// from the top down, that its plate would otherwise cover. A long toast makes it taller.
Rect ToastPlate(float chipBottom, std::span<const Rect> keepClear = {});
// Over a full-screen window, whose header holds its title and ways out and whose first lines say
// what it shows: in the `room` of the header that these leave, if it is wide enough to be read.
std::optional<Rect> ToastPlateIn(const Rect& room);

// For the screen's pass.
void DrawToast(const Rect& plate);

}  // namespace Korvane::GameUI
