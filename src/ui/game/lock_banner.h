// What the market and the shipyard show in a region that the player has not charted.
#pragma once

#include "core/rect.h"

namespace Korvane::GameUI {

bool RegionLocked();
// With `full` it also says where the charter is to be had.
void DrawLockBanner(const Rect& area, bool full);

}  // namespace Korvane::GameUI
