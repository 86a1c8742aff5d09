// Escorts in a line across the threat to the ships that they protect.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Each second. None when there is no enemy, or nobody to protect.
std::optional<ScreenLine> ScreenGeo(const ManeuverV2& v2, MV2Fleet& fleet);

// A ship that has no place in the screen fights free.
void ScreenCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet);

}  // namespace Korvane::Battle
