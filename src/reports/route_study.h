// What the best round trips pay at the markets' present prices.
#pragma once

#include <string>
#include <vector>

namespace Korvane {

class WorldSim;

// For a single ship of each class, by skill, kinds of goods and distance. Unknown ids are passed
// over.
std::string RouteStudy(WorldSim& sim, const std::vector<std::string>& classes);

// For a new player's fleet and purse out of Lisboa: the best near, medium and far. One line.
std::string Bench(WorldSim& sim);

}  // namespace Korvane
