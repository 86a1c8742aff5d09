// Names for captains, officers and ships. A culture without names of its own gets Portuguese ones.
#pragma once

#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;

std::string RandName(WorldSim& sim, std::string_view culture);
std::string SuggestName(WorldSim& sim, std::string_view culture, bool female);
std::string RandShipName(WorldSim& sim);

}  // namespace Korvane
