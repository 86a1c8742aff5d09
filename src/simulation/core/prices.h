// A good's mid price in a port, from geography, season, stock and need. What a captain pays or gets
// is in trade_prices.h. Only goods of the catalogue have a price; see IsMarketGood.
#pragma once

namespace Korvane {

class WorldSim;
struct GoodDef;
struct PortData;
struct PortState;

inline bool CommonFlat = false;  // common goods are priced at equilibrium whatever their stock
inline float CommonFloor = 0;    // above 0, the least stock factor of common goods
inline float CommonCeil = 0;     // above 0, the greatest
inline constexpr float CommonElastMul = 1;

// A cosine over the year that is 1 on day `peak` in the north, and half a year later in the south.
float YearWave(const WorldSim& sim, const PortData& port, int peak);

float Season(const WorldSim& sim, const GoodDef& good, const PortData& port);

// The price in the state's port alone, were its stock `stock`.
float PriceRaw(const WorldSim& sim, const GoodDef& good, const PortState& state, float stock);

// PriceRaw averaged with the twin port's price, where there is one.
float PriceAt(WorldSim& sim, const GoodDef& good, const PortState& state, float stock);
// The same for a level of the step-stock model.
float PriceAtLv(WorldSim& sim, const GoodDef& good, const PortState& state, float level);

// The mid price at the port's present stock.
float Price(WorldSim& sim, const PortData& port, const GoodDef& good);

// How far the price has lately risen (above 0) or fallen, as a share. Asking moves the averages.
float TrendOf(WorldSim& sim, const GoodDef& good, PortState& state);

// The arrow beside a price: -1, 0 or 1. Online it is the server's.
int PriceTrend(WorldSim& sim, const PortData& port, const GoodDef& good);

}  // namespace Korvane
