// What each fleet is for, by its host's word or by the ships that it has.
#pragma once

namespace Korvane::Battle {

class ManeuverV2;

void Roles(ManeuverV2& v2);

}  // namespace Korvane::Battle
