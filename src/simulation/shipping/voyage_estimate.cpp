/*
 * Works out what a cargo would earn before anyone buys it. Estimate plays the whole deal through
 * in small lots on two imagined markets, one for each port, so the real stocks stay as they are;
 * spoilage and the crown's share come off at the end. The two Taxed functions give the value of a
 * single unit at today's prices, which is cheaper to find and serves as a quick bound for the
 * scoring.
 */
#include "simulation/shipping/voyage_estimate.h"

#include "model/access.h"
#include "simulation/core/distance.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/prices.h"
#include "simulation/core/taxes.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/voyage_costs.h"

namespace Korvane {

namespace {

constexpr int LotsPerDeal = 8;

// One good's market as an imagined deal moves it.
class ImaginedMarket {
public:
    // Stock and level are copied, so Add never touches the port's state, which is held by
    // reference.
    ImaginedMarket(WorldSim& world, const PortData& port, const GoodDef& traded)
        : sim(world),
          good(traded),
          state(State(world, port)),
          stock(state.stock[good]),
          level(state.lv[good]) {}

    float UnitPrice() const {
        return IsStepGood(good) ? PriceAtLv(sim, good, state, level)
                                : PriceAt(sim, good, state, stock);
    }

    // Negative units stand for a purchase. Both figures are kept up, though UnitPrice reads just
    // one of them, depending on the kind of good.
    void Add(int units) {
        stock += static_cast<float>(units);
        if (IsStepGood(good)) {
            const float levels = static_cast<float>(units) / UnitsPerLevel(sim, *state.port, good);
            level = Clamp(level + levels, 0, FullStepLevel);
        }
    }

private:
    WorldSim& sim;
    const GoodDef& good;
    const PortState& state;
    float stock;
    float level;
};

float TaxOn(const WorldSim& sim, const Captain* who, const PortData& port) {
    return who ? TaxFor(sim, *who, port) : TaxRate(sim, port);
}

// No captain, or EstRep off, counts as a neutral standing of 0.
float StandingWith(const PortData& port, const Captain* who) {
    return who && EstRep ? who->Rep(port.culture) : 0;
}

}  // namespace

// Returns NoTrade for goods banned at either end or not saleable at the destination, and 0 for a
// quantity of zero or less, as the loop then never runs.
float Estimate(WorldSim& sim, const PortData& from, const PortData& to, const GoodDef& good,
               int qty, const Captain* who) {
    if (good.BannedIn(to.culture) || good.BannedIn(from.culture) || !CanSell(sim, to, good)) {
        return NoTrade;
    }
    // Under TaxModel the port's tax is added to the price; otherwise the fixed factor BuyMk stands
    // in for it.
    const float buyFactor =
        Access::BuyMul(StandingWith(from, who)) * (TaxModel ? 1 + TaxOn(sim, who, from) : BuyMk);
    const float taxedSellFactor = Access::SellMul(StandingWith(to, who)) * SellBase(sim, to, good) *
                                  (1 - TaxOn(sim, who, to));
    const bool saleMovesPrice = !DealFlat && !(SellOnce && TaxModel);

    ImaginedMarket origin(sim, from, good);
    ImaginedMarket destination(sim, to, good);
    // What others are bringing must be in the stock before the first lot is priced.
    destination.Add(Inbound(sim, to, good));
    float revenue = 0;
    float cost = 0;
    // Division rounds down, so there can be more than eight lots: 45 units go in nine lots of 5,
    // and 15 units in fifteen of 1. Below 8 units each lot is one unit.
    const int lotSize = Max(qty / LotsPerDeal, 1);
    for (int sold = 0; sold < qty; sold += lotSize) {
        const int lot = Min(lotSize, qty - sold);
        // The whole lot goes at the price that stood before it; the market moves afterwards.
        const float price = destination.UnitPrice();
        const float offer =
            TaxModel ? taxedSellFactor * price : SellCap(sim, to, good, price * SellMk);
        revenue += offer * static_cast<float>(lot);
        cost += buyFactor * origin.UnitPrice() * static_cast<float>(lot);
        if (!DealFlat) origin.Add(-lot);
        if (saleMovesPrice) destination.Add(lot);
    }
    // Spoilage cuts the revenue alone, as the spoiled units have been paid for too.
    const float margin = revenue * (1 - LossFrac(good, DockDist(from, to))) - cost;
    // A loss is not taxed, so it is returned as it is. Without a captain the general
    // CrownProfitTax applies.
    if (!TaxModel || margin <= 0) return margin;
    return margin - (who ? CrownRate(sim, *who) : CrownProfitTax) * margin;
}

float TaxedBuyValue(WorldSim& sim, const Captain& trader, const PortData& port,
                    const GoodDef& good) {
    return (1 + TaxFor(sim, trader, port)) * Price(sim, port, good);
}

// The price comes from the stock for every good, step goods included, and standing is left out, so
// for one unit it can differ from Estimate.
float TaxedSellValue(WorldSim& sim, const Captain& trader, const PortData& port,
                     const GoodDef& good) {
    const PortState& state = State(sim, port);
    const float stock = state.stock[good] + static_cast<float>(Inbound(sim, port, good));
    return SellBase(sim, port, good) * (1 - TaxFor(sim, trader, port)) *
           PriceAt(sim, good, state, stock);
}

}  // namespace Korvane
