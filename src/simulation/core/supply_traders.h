// Some free traders go out of their way to fill ports' needs, their own nation's above all.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// One free trader in this many is a supply trader; below 1, none is.
inline int SupplyEvery = 10;

bool IsSupply(const Captain& captain);

// What bringing `qty` units to the port is worth to a supply trader, over and above the profit.
float SupplyBonus(WorldSim& sim, const Captain& captain, const PortData& port, const GoodDef& good,
                  int qty);

}  // namespace Korvane
