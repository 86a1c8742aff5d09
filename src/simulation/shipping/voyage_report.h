// The developer's reports on the voyages that traders have planned and finished.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;

// Sea days and provisions, by class of fleet.
std::string VoyReport(const WorldSim& sim);
// The advisor's answers by class and month, and then each plan.
std::string SeaPlanReport(const WorldSim& sim);

}  // namespace Korvane
