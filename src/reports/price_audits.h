// The geography of prices: who makes each common good, and how many days it is from those who lack
// it.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;

// The profit per sailing day of bringing each common good to each port from its nearest maker.
std::string PriceAudit(const WorldSim& sim);
// The ports with their assortments, and the sailing days between every two.
std::string PriceMatrix(const WorldSim& sim);
// The same geography as tables of indices, with the regions that each supply line crosses.
std::string PricePairs(const WorldSim& sim);

}  // namespace Korvane
