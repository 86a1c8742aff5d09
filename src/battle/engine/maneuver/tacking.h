// Getting a sailing ship onto a course across the wind. She beats when it lies too near the wind's
// eye. To change sides she tacks if she has way and rigging enough, and otherwise wears round.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// After she has missed stays, she does not try again for this long.
constexpr double MissedStaysS = 25;

// The heading to steer this second. `planNoGo` keeps her from pointing higher than her fleet can.
double TackPlan(const ManeuverV2& v2, BMShip& ship, double course, double planNoGo);

}  // namespace Korvane::Battle
