// The status coins over the player's fleet and the others in sight.
#pragma once

#include "core/rect.h"
#include "map/fleets/fleet_labels.h"

#include <optional>
#include <span>

namespace Korvane::FleetCoins {

// Over the fleets' labels, and under the ports'.
inline constexpr int Depth = 9;

// A layer of the GUI pass.
void Draw();

// Where the last repaint put the coins, in GUI pixels: they belong to their fleet, and a tap on
// them is a tap on it. The other fleets' rows, and the player's own.
std::span<const FleetLabels::Hit> Rows();
std::optional<Rect> OwnRow();

}  // namespace Korvane::FleetCoins
