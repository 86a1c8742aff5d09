// Where boarding meets gunnery.
#pragma once

#include <vector>

namespace Korvane::Battle {

class ManeuverV2;
struct BMShip;
struct GunMount;

// Takes from `ready` the guns that lie against a grappled hull, or all of them when the broadside
// is better kept for a boarder who is about to arrive.
void FireGate(const ManeuverV2& v2, const BMShip& shooter, const BMShip& target,
              std::vector<GunMount*>& ready, double distance);

// A volley has landed. Round shot at close range shakes a boarder, and may turn him back.
void OnHit(ManeuverV2& v2, const BMShip& shooter, BMShip& target, int hits, bool chain);

}  // namespace Korvane::Battle
