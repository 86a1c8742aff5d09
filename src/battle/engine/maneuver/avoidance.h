// The rule of the road. A free ship keeps clear of a formation, and all keep clear of the
// helpless. Between equals the overtaking ship gives way, or the one with the other to starboard.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

#include <span>

namespace Korvane::Battle {

void SetRank(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet);

// Changes the headings and sail caps of those who must give way.
void Avoid(ManeuverV2& v2, std::span<double> want, std::span<double> sailCap);

}  // namespace Korvane::Battle
