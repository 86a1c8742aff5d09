// Which goods each port sells, and from which development level.
//
// The client works these out for itself, so they depend on nothing but the ports, the catalogue and
// the port levels: no random draw and no market state.
#pragma once

#include <vector>

namespace Korvane {

class MarketTables;
class WorldSim;
struct GoodDef;
struct PortData;

inline bool LevelAssort = true;       // goods open with the port's level
inline bool UseAssortTable = true;    // the hand-picked table comes before the rules
inline bool RegionalGoods = true;     // the rules deal out regional goods, to their makers
inline bool PlainOnlyMakers = false;  // the rules give plain goods to their makers only
inline bool OneUnique = false;        // the rules give a port one unique good, a village none
inline bool SellsMaker = false;       // a port that sells a good counts as its maker

// Decides every port's assortment. A world does this once, when it is made.
void BuildAllAssort(MarketTables& tables, const std::vector<PortData>& ports);

// The goods that the port's market lists, in display order.
const std::vector<const GoodDef*>& Assortment(const WorldSim& sim, const PortData& port);

bool Sells(const WorldSim& sim, const PortData& port, const GoodDef& good);

// Whether the port has reached the level at which the good can be bought.
bool IsOpen(const WorldSim& sim, const PortData& port, const GoodDef& good);

// Whether prices treat the port as a source of the good.
bool IsMaker(const WorldSim& sim, const PortData& port, const GoodDef& good);

}  // namespace Korvane
