// The plan of one turn, from the admirals down to the captains.
#pragma once

namespace Korvane::Battle {

class ManeuverV2;

void Plan(ManeuverV2& v2, int forTurn);

}  // namespace Korvane::Battle
