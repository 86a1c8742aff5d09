// The manoeuvre model's second: every fleet, then every ship, decides where to steer.
#pragma once

#include <span>

namespace Korvane::Battle {

class ManeuverV2;

// `second` counts from 0 within the turn, which is planned first if the host has not done so.
// Sets wanted headings and lowers sail caps, both in the order of the run's ships.
void Steer(ManeuverV2& v2, int second, double dt, std::span<double> want,
           std::span<double> sailCap);

}  // namespace Korvane::Battle
