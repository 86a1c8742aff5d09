// Studies of hulls and sea lanes.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;

// The sea days of four voyages in each month, for galleys and sailing ships under three captains.
std::string GalleyCompare(const WorldSim& sim);
// Every class's speed by load, wind and course.
std::string SpeedTable();
// The borders between every two regions by the lanes, and six paths with their danger. Empty until
// the lanes are ready, and while prices do not measure by the danger along the lanes.
std::string LaneDiag(const WorldSim& sim);

}  // namespace Korvane
