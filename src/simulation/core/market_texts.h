// What the market screen says about a good's rarity and where to take it.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;
struct GoodDef;

// Up to four regions that lie far from the good's sources; empty for a good that names no place.
std::string SellHint(const WorldSim& sim, const GoodDef& good);

// How rare the good is and how widely it is made, such as "Unique · Local".
std::string CommonLabel(const WorldSim& sim, const GoodDef& good);

}  // namespace Korvane
