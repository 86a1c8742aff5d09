/*
 * Loads and unloads a trader's hold lot by lot. FillHold asks BestLot for the most profitable
 * good, buys it and asks again, since each purchase changes the purse and the room left. Both
 * selling methods walk a copy of the cargo; SellAll offers everything, while SellScatter holds
 * back what the next port would pay clearly more for.
 */
#include "simulation/shipping/bot_cargo.h"

#include "model/capacities.h"
#include "simulation/core/assortment.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/prices.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/voyage_estimate.h"

#include <tuple>

namespace Korvane {

namespace {

constexpr int MostTopUps = 4;
// A price this near to the next port's is taken at once.
constexpr float GoodEnoughPrice = 0.97f;

struct Lot {
    const GoodDef* good = nullptr;
    int units = 0;
    float profit = 0;
};

Lot BestLot(WorldSim& sim, const Captain& trader, const PortData& here, const PortData& dest,
            int room, bool rareOnly) {
    Lot best;
    for (const GoodDef& good : Eco::Goods()) {
        if (!Sells(sim, here, good) || (rareOnly && good.kind == GoodDef::Common)) continue;
        const int affordable = Affordable(sim, trader, here, good);
        // The smallest of space, purse and the port's limit decides; a good that falls below
        // SmallestLot is passed over.
        const int units = std::min({room, affordable, MaxBuy(sim, trader, here, good)});
        if (units < SmallestLot) continue;
        const float profit = Estimate(sim, here, dest, good, units, &trader);
        // The best profit starts at 0, so a good that would only break even or lose is never
        // chosen, and `good` stays null if none gains.
        if (profit > best.profit) best = {&good, units, profit};
    }
    return best;
}

float Offer(WorldSim& sim, const PortData& port, const GoodDef& good) {
    return SellCap(sim, port, good, Price(sim, port, good) * SellMk);
}

}  // namespace

int Affordable(WorldSim& sim, const Captain& trader, const PortData& port, const GoodDef& good) {
    const float price = Price(sim, port, good) * BuyMk;
    // A price below 1 gives no units, which also keeps the division away from zero. With 100 gold
    // at a price of 7 he can afford 14.
    return price < 1 ? 0 : FloorToInt(static_cast<float>(trader.gold) / price);
}

void FillHold(WorldSim& sim, Captain& trader, const PortData& here, const PortData& dest,
              int maxUnits, bool rareOnly) {
    const int aboardAtFirst = trader.CargoUsed();
    for (int pass = 0; pass < MostTopUps; ++pass) {
        const int aboard = trader.CargoUsed();
        // `maxUnits` limits what this call adds, not the whole cargo. With a hold of 100, 40
        // aboard at first, 60 now and a limit of 30, the room is min(40, 30 - 20) = 10.
        const int room = Min(Hold(trader) - aboard, maxUnits - (aboard - aboardAtFirst));
        if (room < SmallestLot) return;
        const Lot lot = BestLot(sim, trader, here, dest, room, rareOnly);
        // A refused purchase ends the filling, since another pass would most likely pick the same
        // lot again.
        if (!lot.good || Buy(sim, trader, lot.good->id, lot.units)) return;
    }
}

void SellAll(WorldSim& sim, Captain& trader) {
    const auto cargo = trader.cargo;  // selling changes it
    for (const auto& [id, units] : cargo) {
        // A refusal is ignored, so one good that cannot be sold does not stop the rest.
        std::ignore = Sell(sim, trader, id, units);
    }
}

void SellScatter(WorldSim& sim, Captain& trader, const PortData& here, const PortData& next) {
    const auto cargo = trader.cargo;
    for (const auto& [id, units] : cargo) {
        const GoodDef* good = Eco::Good(id);
        if (!IsMarketGood(good)) continue;
        const float offerHere = Offer(sim, here, *good);
        // If the next port offers 100, an offer of 97 here is taken and one of 96 is not.
        if (offerHere >= GoodEnoughPrice * Offer(sim, next, *good)) {
            std::ignore = Sell(sim, trader, id, units);
        }
    }
}

}  // namespace Korvane
