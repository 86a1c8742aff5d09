// How a computer trader fills and empties its hold. It never minds a refusal from the market: it
// goes by what is aboard afterwards, and offers what is left at the next port.
#pragma once

#include <limits>

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// Fewer units than this are not worth a deal.
inline constexpr int SmallestLot = 5;
inline constexpr int WholeHold = std::numeric_limits<int>::max();

// The units that the purse covers at the port's present price; 0 for a good that is worthless.
int Affordable(WorldSim& sim, const Captain& trader, const PortData& port, const GoodDef& good);

// Buys up to four more goods that should sell at a profit in `dest`, `maxUnits` in all.
void FillHold(WorldSim& sim, Captain& trader, const PortData& here, const PortData& dest,
              int maxUnits, bool rareOnly);

void SellAll(WorldSim& sim, Captain& trader);

// Sells each good unless it fetches clearly more in `next`.
void SellScatter(WorldSim& sim, Captain& trader, const PortData& here, const PortData& next);

}  // namespace Korvane
