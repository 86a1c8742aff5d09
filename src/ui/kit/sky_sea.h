// The backdrop of the sign-in and start screens while no 3D view stands behind them.
#pragma once

namespace Korvane {

// Covers the screen with a sky over a sea.
void DrawSkySea();

}  // namespace Korvane
