// The admiral of a fleet that no player commands. A better one thinks again more often, and knows
// more manoeuvres.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// Sets the fleet's `aiTac`, `aiRng` and `aiMan`.
void AiAdmiral(const ManeuverV2& v2, MV2Fleet& fleet);

}  // namespace Korvane::Battle
