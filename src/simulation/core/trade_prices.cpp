/*
 * Works out what one unit costs or fetches for a given captain, and whether a port still takes a
 * good. BuyPrice and SellPrice look for the server's quote first and otherwise start from the mid
 * price; they then apply either the merchants' marks, softened by haggling, or the taxes, as
 * TaxModel decides. The marks, SellCap, SellBase and CanSell also serve the trading code, where
 * whole orders are priced lot by lot.
 */
#include "simulation/core/trade_prices.h"

#include "model/access.h"
#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/prices.h"
#include "simulation/core/taxes.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

// A master haggler halves the merchant's mark.
float Haggled(float mark, const Captain& captain) {
    // Works for marks on either side of 1: with a skill of 1, 1.06 becomes 1.03 and 0.94 becomes
    // 0.97. The skill counts up to 1.2, so at least 0.4 of the mark remains.
    return 1 + (mark - 1) * (1 - Min(captain.Sk(Skill::Haggling), 1.2f) / 2);
}

const QuotedGood* QuoteFor(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return sim.online ? sim.quote.Find(port.id, good.id) : nullptr;
}

// What is left of a unit's price once the crown has had its share of the profit.
float AfterCrownTax(const WorldSim& sim, const Captain& captain, float price) {
    const int units = captain.CargoUsed();
    if (units < 1) {
        return price;
    }
    const float averageCost = static_cast<float>(captain.cargoCost) / static_cast<float>(units);
    // With an average cost of 60, a price of 100 holds 40 of profit, and a crown rate of 0.2
    // leaves 92. A price below the average cost is not taxed.
    return price - Max(price - averageCost, 0) * CrownRate(sim, captain);
}

}  // namespace

float BuyMkOf(const Captain& captain) {
    return Haggled(BuyMk, captain);
}

float SellMkOf(const Captain& captain) {
    return Haggled(SellMk, captain);
}

bool HasPrices(const WorldSim& sim, const PortData& port) {
    return !sim.online || sim.quote.quotePort == port.id;
}

int BuyPrice(WorldSim& sim, const Captain& captain, const PortData& port, const GoodDef& good) {
    if (const QuotedGood* quoted = QuoteFor(sim, port, good)) {
        return quoted->buy;
    }
    if (!IsMarketGood(&good)) {
        return RoundToInt(good.price);
    }
    const float standing = Access::BuyMul(captain.Rep(port.culture));
    const float mid = Price(sim, port, good);
    return Max(1, TaxModel ? CeilToInt((1 + TaxRate(sim, port)) * standing * mid)
                           : RoundToInt(mid * BuyMkOf(captain) * standing));
}

int SellPrice(WorldSim& sim, const Captain& captain, const PortData& port, const GoodDef& good) {
    if (const QuotedGood* quoted = QuoteFor(sim, port, good)) {
        return quoted->sell;
    }
    if (!IsMarketGood(&good)) {
        return RoundToInt(good.price);
    }
    const float standing = Access::SellMul(captain.Rep(port.culture));
    const float mid = Price(sim, port, good);
    if (!TaxModel) {
        return Max(1, RoundToInt(SellCap(sim, port, good, mid * SellMkOf(captain) * standing)));
    }
    // Rounded down before tax and again after it, then raised to 1 if the result is lower.
    const float gross = std::floor(SellBase(sim, port, good) * standing * mid);
    return Max(1, FloorToInt(AfterCrownTax(sim, captain, gross * (1 - TaxRate(sim, port)))));
}

float SellCap(const WorldSim& sim, const PortData& port, const GoodDef& good, float price) {
    return Sells(sim, port, good) ? Min(price, good.price / 3) : price;
}

float SellBase(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return Sells(sim, port, good) ? SellBack : 1;
}

bool CanSell(WorldSim& sim, const PortData& port, const GoodDef& good) {
    if (!SellOnce || !IsMarketGood(&good) || (CommonFlat && good.kind == GoodDef::Common)) {
        return true;
    }
    const PortState& state = State(sim, port);
    if (IsStepGood(good)) {
        return state.lv[good] < SellBlockLv;
    }
    // An equilibrium of 100 stops sales from a stock of 160 on. Only the stock before the sale is
    // looked at, so one sale may end above the limit.
    return state.stock[good] < Equil(sim, port, good) * SellBlockX;
}

float CargoValueAt(WorldSim& sim, const Captain& captain, const PortData& port) {
    const float afterTax = 1 - TaxFor(sim, captain, port);
    float value = 0;
    for (const auto& [goodId, units] : captain.cargo) {
        const GoodDef* good = Eco::Good(goodId);
        if (units >= 1 && IsMarketGood(good) && !good->BannedIn(port.culture) &&
            CanSell(sim, port, *good)) {
            // Values the whole pile at the price for the present stock: no lot lowers the price of
            // the next, and standing and the crown's tax are left out.
            value += SellBase(sim, port, *good) * static_cast<float>(units) * afterTax *
                     Price(sim, port, *good);
        }
    }
    return value;
}

}  // namespace Korvane
