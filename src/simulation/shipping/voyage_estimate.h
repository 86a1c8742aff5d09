// What a trader expects to make on a cargo.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

// Estimates allow for the captain's standing with the two ports' nations.
inline bool EstRep = true;

// The estimate for a good that cannot be traded between the two ports.
inline constexpr float NoTrade = -1e9f;

// The profit of buying `qty` units in `from` and selling them in `to`. It allows for both prices
// moving with the deal, for what others are already bringing, and for spoilage. `who` may be null.
float Estimate(WorldSim& sim, const PortData& from, const PortData& to, const GoodDef& good,
               int qty, const Captain* who);

// The price of one unit with the port's tax; when selling, with what is inbound counted as stock.
float TaxedBuyValue(WorldSim& sim, const Captain& trader, const PortData& port,
                    const GoodDef& good);
float TaxedSellValue(WorldSim& sim, const Captain& trader, const PortData& port,
                     const GoodDef& good);

}  // namespace Korvane
