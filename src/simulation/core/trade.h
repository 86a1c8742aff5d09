// Buying and selling at a port's market. An order goes in about twelve lots, each priced at the
// stock that the lots before it left, so a large order moves the price against itself.
#pragma once

#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// Every lot of an order is priced at the stock before the deal.
inline bool DealFlat = false;
// Under the tax model, filling a need buys this many times the usual influence.
inline float WantedInflMul = 5;

// The port in which the captain lies and may do business. Null, with `refusal` set, when he is at
// sea or the port is closed to him.
const PortData* Here(const WorldSim& sim, const Captain& captain, Refusal& refusal);

// A port buys from players none of what it sells itself, unless it has an open need for it.
bool ExportsOnly(WorldSim& sim, const PortData& port, const GoodDef& good);

// Why the port buys none of the good from a player: it is banned here, or the port exports it.
Refusal NotBoughtHere(WorldSim& sim, const PortData& port, const GoodDef& good);

// The units that an order of any size would buy now: the limit, the hold and the purse all count.
int Purchasable(WorldSim& sim, Captain& buyer, const PortData& port, const GoodDef& good);
// The same from the port's limit (`MaxBuy`) and the free hold, which a market of many goods finds
// once for all of them.
int Purchasable(WorldSim& sim, Captain& buyer, const PortData& port, const GoodDef& good,
                int allowed, int freeHold);
// The tons of cargo that the hold still takes.
int FreeHold(const Captain& captain);

// Buys as many of `qty` units as stock, hold and purse allow. A refusal changes nothing.
[[nodiscard]] Refusal Buy(WorldSim& sim, Captain& buyer, std::string_view goodId, int qty);

// Sells `qty` units, or as many as the hold has. A refusal changes nothing.
[[nodiscard]] Refusal Sell(WorldSim& sim, Captain& seller, std::string_view goodId, int qty);

}  // namespace Korvane
