// What each captain decides within his fleet's plan: to withdraw or rejoin, to cover a friend, to
// edge towards an exposed enemy or away from a crossfire, and which broadside to fight with.
#pragma once

namespace Korvane::Battle {

class ManeuverV2;

void Captains(ManeuverV2& v2);

}  // namespace Korvane::Battle
