/*
 * Decides which captains the trader ledgers count and adds deals to the running totals. These
 * functions only add, so a deal must be passed in once.
 */
#include "simulation/core/ledgers.h"

#include "simulation/core/market_tables.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

bool IsFreeBot(const Captain& captain) {
    return captain.isBot && !captain.IsCaravan();
}

bool Led(const Captain& captain) {
    return IsFreeBot(captain) && !captain.isPirate && !captain.isNavy;
}

int LedT(const Captain& captain) {
    // A tier outside the range falls into the nearest row: -1 counts as 0, and 7 as 2.
    return Clamp(TruncToInt(captain.botTier), 0, TraderTiers - 1);
}

void LedG(Ledgers& ledgers, const GoodDef& good, double units, double spent, double earned) {
    TradeTotals& totals = ledgers.LedGood[good];
    totals.bought += units;
    totals.spent += spent;
    totals.earned += earned;
}

void TradeCount(Ledgers& ledgers, const PortData& port, const GoodDef& good, int units,
                double money, bool isPurchase) {
    // The same deal is entered under its good and under its port, so neither table may be added to
    // the other.
    for (TradeTotals* totals : {&ledgers.tcGood[good], &ledgers.tcPort[port.id]}) {
        (isPurchase ? totals->bought : totals->sold) += units;
        (isPurchase ? totals->spent : totals->earned) += money;
    }
}

void SaleStat(WorldSim& sim, const Captain& seller, const PortData& port, const GoodDef& good,
              int sold, double earned) {
    const PortData* origin = Port(sim, ValueOr(seller.cargoFrom, good.id));
    if (!IsFreeBot(seller) || !origin || origin == &port) {
        return;
    }
    const float days = SailingKm(sim, *origin, port) / UnitsPerSeaDay;
    // An edge belongs to the bucket above it: 680 units are 5 days and land in bucket 1, while 80
    // days or more land in the last, bucket 5.
    const auto bucket = std::ranges::upper_bound(SaleEdge, days) - SaleEdge.begin();
    sim.ledgers.flows[origin->id + ">" + port.id + "|" + good.id] += sold;
    sim.ledgers.SaleUnits[bucket] += sold;
    sim.ledgers.SaleMoney[bucket] += static_cast<std::int64_t>(earned);
}

}  // namespace Korvane
