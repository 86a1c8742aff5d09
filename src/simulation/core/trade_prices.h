// What a captain pays and gets for a unit: the mid price with haggling, standing and taxes.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// The merchants' marks for a captain who cannot haggle.
inline constexpr float BuyMk = 1.06f;
inline constexpr float SellMk = 0.94f;
inline constexpr float SellBack = 0.5f;

// A port refuses a good once it holds SellBlockX times its equilibrium, or level SellBlockLv.
inline bool SellOnce = false;
inline constexpr float SellBlockX = 1.6f;
inline constexpr float SellBlockLv = 6;

float BuyMkOf(const Captain& captain);
float SellMkOf(const Captain& captain);

// Online a port's prices are the server's, and until its quote has come there are none to show:
// the prices of the client's own world are those of its start.
bool HasPrices(const WorldSim& sim, const PortData& port);

// The whole-gold prices that the market shows this captain, never below 1. Online the server's
// quote comes first. The crown's bullion, which no market trades, shows its face value.
int BuyPrice(WorldSim& sim, const Captain& captain, const PortData& port, const GoodDef& good);
int SellPrice(WorldSim& sim, const Captain& captain, const PortData& port, const GoodDef& good);

// A port pays little for what it sells itself: at most a third of the catalogue price...
float SellCap(const WorldSim& sim, const PortData& port, const GoodDef& good, float price);
// ...or, under the tax model, this share of the mid price.
float SellBase(const WorldSim& sim, const PortData& port, const GoodDef& good);

bool CanSell(WorldSim& sim, const PortData& port, const GoodDef& good);

// What the captain's cargo is worth in a port at its present mid prices.
float CargoValueAt(WorldSim& sim, const Captain& captain, const PortData& port);

}  // namespace Korvane
