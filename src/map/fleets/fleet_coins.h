// The status coins over the player's fleet and the others in sight.
#pragma once

namespace Korvane::FleetCoins {

// Over the fleets' labels, and under the ports'.
inline constexpr int Depth = 9;

// A layer of the GUI pass.
void Draw();

}  // namespace Korvane::FleetCoins
