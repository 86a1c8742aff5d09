/*
 * Carries out a captain's purchase or sale at the port where he is docked. Buy and Sell first
 * check what can refuse the order, then price it lot by lot on a local copy of the stock, and only
 * then change port, purse and hold. The helpers share a Counter, which ties captain, port and good
 * to the port's state, and pass the result on as a Deal of units and gold. Under the tax model a
 * sale goes through PayTaxes in between, so what is recorded and settled is the seller's net gold.
 */
#include "simulation/core/trade.h"

#include "core/format.h"
#include "core/text.h"
#include "model/access.h"
#include "model/capacities.h"
#include "model/experience.h"
#include "model/gold.h"
#include "simulation/core/assortment.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/experience.h"
#include "simulation/core/funds.h"
#include "simulation/core/inflation.h"
#include "simulation/core/navigation_level.h"
#include "simulation/core/needs.h"
#include "simulation/core/prices.h"
#include "simulation/core/seats.h"
#include "simulation/core/taxes.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/commissions.h"

namespace Korvane {

namespace {

constexpr int LotsPerOrder = 12;
constexpr float LvOverMax = 10;  // the level that sales can reach while SellOnce is on

// A captain at a port's counter with one good.
struct Counter {
    WorldSim& sim;
    Captain& captain;
    const PortData& port;
    const GoodDef& good;
    // Bound from sim and port, so it must stay declared after them.
    PortState& state = State(sim, port);
};

struct Deal {
    int units = 0;
    int gold = 0;
};

// An order of 100 goes in lots of 8, twelve of them and a last one of 4; an order below 24 goes
// unit by unit.
int LotSize(int units) {
    return Max(1, units / LotsPerOrder);
}

// As many of `wanted` units as the purse pays for.
Deal PricePurchase(const Counter& counter, int wanted) {
    const auto& [sim, buyer, port, good, state] = counter;
    const float markUp = TaxModel ? 1 + TaxFor(sim, buyer, port) : BuyMkOf(buyer);
    const float standing = Access::BuyMul(buyer.Rep(port.culture));
    float stock = state.stock[good];
    Deal deal;
    // Each turn prices one lot at the stock left by those before it. Once a lot is cut to what the
    // purse holds, the rest cannot pay for another unit, so the next turn ends the loop. With 100
    // gold at 7.5 a unit, a lot of 20 would cost 150 and shrinks to 13 for 98, leaving 2.
    while (deal.units < wanted) {
        const float unitPrice = markUp * standing * PriceAt(sim, good, state, stock);
        const auto costOf = [&](int units) {
            return CeilToInt(unitPrice * static_cast<float>(units));
        };
        const int purse = buyer.gold - deal.gold;
        int lot = Min(LotSize(wanted), wanted - deal.units);
        if (purse < costOf(lot)) {
            lot = Min(lot, FloorToInt(static_cast<float>(purse) / unitPrice));
        }
        if (lot < 1) {
            break;
        }
        deal.gold += Min(costOf(lot), purse);  // Rounding must not overdraw the purse.
        deal.units += lot;
        stock -= DealFlat ? 0 : static_cast<float>(lot);
    }
    return deal;
}

void RecordPurchase(const Counter& counter, Deal deal) {
    const auto& [sim, buyer, port, good, state] = counter;
    Ledgers& ledgers = sim.ledgers;
    AvailRecord(sim, buyer, port, good, deal.units);
    TradeCount(ledgers, port, good, deal.units, deal.gold, true);
    if (!Led(buyer)) {
        return;
    }
    const int tier = LedT(buyer);
    const double taxRate = TaxRate(sim, port);
    ledgers.LedDeals[tier][good.kind] += 1;
    ledgers.LedDealsN[NavOf(sim, buyer)][good.kind] += 1;
    ledgers.LedSpend[tier][good.kind] += deal.gold;
    ledgers.LedUnitsBought[tier][good.kind] += deal.units;
    // The gold already contains the tax, so it is taken back out: at a rate of 0.15, 1150 gold
    // holds 150 of tax. With the tax model off the rate, and so the sum, is 0.
    ledgers.LedPortTax[tier] += taxRate * deal.gold / (taxRate + 1);
    LedG(ledgers, good, deal.units, deal.gold, 0);
}

void SettlePurchase(const Counter& counter, Deal deal) {
    const auto& [sim, buyer, port, good, state] = counter;
    const auto units = static_cast<float>(deal.units);
    // Step goods carry a level besides the stock, and a deal must move both.
    if (IsStepGood(good)) {
        state.lv[good] = Max(state.lv[good] - units / UnitsPerLevel(sim, port, good), 0);
    }
    state.stock[good] = Max(state.stock[good] - units, 0);
    PortFund(sim, buyer, port, deal.gold);

    AddGold(buyer.gold, -deal.gold);
    LogBuy(sim, buyer, port, good, deal.units);
    // One origin is kept per good: buying here relabels units already aboard from another port,
    // and NeedCredit will judge them all by it.
    buyer.cargoFrom[good.id] = port.id;
    buyer.cargo[good.id] += deal.units;
    buyer.cargoCost += deal.gold;
    if (!buyer.isBot) {
        TradeXp(sim, buyer, deal.gold);
    }
}

// A bot may sell what the port exports and a player may not; the ban and the glut stop both.
Refusal RefuseSale(const Counter& counter) {
    const auto& [sim, seller, port, good, state] = counter;
    if (good.BannedIn(port.culture)) {
        return NotBoughtHere(sim, port, good);
    }
    if (!seller.isBot && ExportsOnly(sim, port, good)) {
        return NotBoughtHere(sim, port, good);
    }
    if (!CanSell(sim, port, good)) {
        return "The merchants here have more " + ToLower(good.name) + " than they can sell.";
    }
    return std::nullopt;
}

// What the units fetch before taxes.
Deal PriceSale(const Counter& counter, int offered) {
    const auto& [sim, seller, port, good, state] = counter;
    const float markDown = TaxModel ? SellBase(sim, port, good) : SellMkOf(seller);
    const float standing = Access::SellMul(seller.Rep(port.culture));
    float stock = state.stock[good];
    Deal deal;
    // The mirror of PricePurchase: each lot raises the stock that prices the next, unless DealFlat
    // is set. No purse limits the port, so the loop runs until all the offered units are priced.
    while (deal.units < offered) {
        const int lot = Min(LotSize(offered), offered - deal.units);
        const float price = markDown * standing * PriceAt(sim, good, state, stock);
        const float unitPrice = TaxModel ? price : SellCap(sim, port, good, price);
        // Each lot is rounded down, where a purchase rounds up, so the captain bears the fraction
        // both ways.
        AddGold(deal.gold, FloorToInt(unitPrice * static_cast<float>(lot)));
        deal.units += lot;
        stock += DealFlat ? 0 : static_cast<float>(lot);
    }
    return deal;
}

// The units of the port's need that this seller's goods may fill: none unless they came from
// elsewhere.
int NeedCredit(const Counter& counter) {
    const auto& [sim, seller, port, good, state] = counter;
    const PortNeed* need = NeedAt(sim, port, good);
    if (!need) {
        return 0;
    }
    ++sim.ledgers.NeedSalesAny;
    // Goods with no recorded origin count as this port's own and earn no credit.
    if (ValueOr(seller.cargoFrom, good.id, port.id) == port.id) {
        ++sim.ledgers.NeedSalesNoOrigin;
        return 0;
    }
    return need->qty;
}

// Takes the sold units' share out of what the cargo cost, and returns it.
double WriteOffCost(Captain& seller, int sold) {
    // Needs the sold units still aboard, so it must run before Unload. The cost is an average over
    // the whole hold except bullion, not per good: with 40 units that cost 2000, selling 10 writes
    // off 500 and leaves 1500.
    const int held = seller.CargoUsed() - seller.Cargo(Eco::BullionId);
    const double share = static_cast<double>(sold) * static_cast<double>(seller.cargoCost) / held;
    const std::int64_t rest = seller.cargoCost - static_cast<std::int64_t>(share);
    // Selling the last units clears the cost outright, so no rounding remainder stays behind.
    seller.cargoCost = held > sold ? Max(rest, 0) : 0;
    return share;
}

// The tax model's part in a sale. Returns what is left to the seller.
int PayTaxes(const Counter& counter, Deal gross, int needCredit) {
    const auto& [sim, seller, port, good, state] = counter;
    PortFund(sim, seller, port, gross.gold);
    // The bonus counts only for the share of the units that the need covers. A need of 20 against
    // 50 units sold gives 0.4, so at a WantedInflMul of 5 the extra is 4 * 0.4 = 1.6 times
    // PortFundShare of the gross gold.
    if (needCredit > 0 && WantedInflMul > 1) {
        const double neededShare = Min(1.0, static_cast<double>(needCredit) / gross.units);
        Infl(sim, seller, port, gross.gold * PortFundShare * (WantedInflMul - 1) * neededShare);
    }

    const int portTax = TruncToInt(TaxFor(sim, seller, port) * static_cast<float>(gross.gold));
    // A gross of 1000 at a port rate of 0.15 pays 150; with 500 of cost written off the profit is
    // 350, and a crown rate of 0.2 takes 70, which leaves 780. A sale at a loss counts as profit 0
    // and pays the crown nothing.
    const double profit = Max(gross.gold - portTax - WriteOffCost(seller, gross.units), 0);
    const int crownTax = TruncToInt(profit * CrownRate(sim, seller));
    NationFund(sim, seller, profit);
    if (Led(seller)) {
        sim.ledgers.LedPortTax[LedT(seller)] += portTax;
        sim.ledgers.LedCrownTax[LedT(seller)] += crownTax;
    }
    return gross.gold - portTax - crownTax;
}

void RecordSale(const Counter& counter, Deal deal) {
    const auto& [sim, seller, port, good, state] = counter;
    SaleStat(sim, seller, port, good, deal.units, deal.gold);
    TradeCount(sim.ledgers, port, good, deal.units, deal.gold, false);
    if (Led(seller)) {
        LedG(sim.ledgers, good, 0, 0, deal.gold);
        sim.ledgers.LedEarn[LedT(seller)][good.kind] += deal.gold;
    }
}

void LearnFromSale(const WorldSim& sim, Captain& seller, int earned) {
    if (!IsFreeBot(seller)) {
        TradeXp(sim, seller, earned);
        return;
    }
    // A free bot gains 0.002 for any sale plus up to 0.01 by its size: 1000 gold gives 0.007, and
    // anything from 2000 up gives 0.012.
    const float growth = Min(0.01f, static_cast<float>(earned) / 200'000) + 0.002f;
    Gain(seller, Skill::Cunning, growth);
    Gain(seller, Skill::Haggling, growth);
}

void SettleSale(const Counter& counter, Deal deal) {
    const auto& [sim, seller, port, good, state] = counter;
    const auto units = static_cast<float>(deal.units);
    if (IsStepGood(good)) {
        const float level = state.lv[good] + units / UnitsPerLevel(sim, port, good);
        // With SellOnce on, CanSell looks at the level only before the sale, so one large sale can
        // carry it past SellBlockLv, up to this cap.
        state.lv[good] = Min(level, SellOnce ? LvOverMax : FullStepLevel);
    }
    state.stock[good] += units;

    AddGold(seller.gold, deal.gold);
    seller.revenue += deal.gold;
    LearnFromSale(sim, seller, deal.gold);
    QuestTrade(sim, seller, port, good, deal.units);
    Fulfil(sim, seller, port, good, deal.units);
    // Comes after QuestTrade and Fulfil, which run while the goods are still aboard, and before
    // CarSweep, which runs once they are gone.
    seller.Unload(good.id, deal.units);
    CarSweep(seller);
}

}  // namespace

bool ExportsOnly(WorldSim& sim, const PortData& port, const GoodDef& good) {
    return Sells(sim, port, good) && !NeedAt(sim, port, good);
}

Refusal NotBoughtHere(WorldSim& sim, const PortData& port, const GoodDef& good) {
    if (good.BannedIn(port.culture)) {
        return "The merchants here do not trade in " + ToLower(good.name) + ".";
    }
    if (ExportsOnly(sim, port, good)) {
        return "Port exports this good: " + port.name + " sells " + ToLower(good.name) +
               " itself and does not buy it.";
    }
    return std::nullopt;
}

const PortData* Here(const WorldSim& sim, const Captain& captain, Refusal& refusal) {
    const PortData* port = Port(sim, captain.dockedPort);
    // Clears an old refusal first, so that at the end a set refusal and a null port go together.
    refusal.reset();
    if (!port) {
        refusal = "You are not in port.";
    } else if (const Refusal reason = Access::Evaluate(captain, port->culture, sim.clock)) {
        refusal = "Port closed: " + *reason;
    }
    return refusal ? nullptr : port;
}

int Purchasable(WorldSim& sim, Captain& buyer, const PortData& port, const GoodDef& good) {
    return Purchasable(sim, buyer, port, good, MaxBuy(sim, buyer, port, good), FreeHold(buyer));
}

int FreeHold(const Captain& captain) {
    return Hold(captain) - captain.CargoUsed();
}

int Purchasable(WorldSim& sim, Captain& buyer, const PortData& port, const GoodDef& good,
                int allowed, int freeHold) {
    if (!Sells(sim, port, good) || allowed < 1 || freeHold < 1) {
        return 0;
    }
    // A trial run: PricePurchase works on its own copy of the stock and only reads the purse, so
    // nothing is bought.
    return PricePurchase({sim, buyer, port, good}, Min(allowed, freeHold)).units;
}

Refusal Buy(WorldSim& sim, Captain& buyer, std::string_view goodId, int qty) {
    Refusal refusal;
    const PortData* port = Here(sim, buyer, refusal);
    if (!port) {
        return refusal;
    }
    const GoodDef* good = Eco::Good(goodId);
    if (!good) {
        return "Unknown good.";
    }
    if (!Sells(sim, *port, *good)) {
        return port->name + " does not sell " + good->name + ".";
    }
    const Counter counter{sim, buyer, *port, *good};
    const int allowed = Min(qty, MaxBuy(sim, buyer, *port, *good));
    if (allowed < 1) {
        AvailRecord(sim, buyer, *port, *good, 0);
        return "The port no longer sells this good in such quantity.";
    }
    const int freeHold = FreeHold(buyer);
    if (freeHold < 1) {
        return "The hold is full.";
    }
    const Deal deal = PricePurchase(counter, Min(allowed, freeHold));
    if (deal.units < 1) {
        return "Not enough gold.";
    }
    RecordPurchase(counter, deal);
    SettlePurchase(counter, deal);
    if (deal.units < qty) {
        // PricePurchase stops short only for lack of gold, so that cause is tested first. For 40
        // wanted, with a port limit of 30 and room for 20, 15 bought means that the purse ran out
        // and 20 that the hold is full.
        const std::string_view shortBy =
            deal.units < Min(allowed, freeHold) ? "not enough gold for more"
            : freeHold < allowed                ? "the hold is full"
                                                : "the port limits what one captain can buy";
        Notify(sim, buyer,
               Format("Bought {0} {1} for {2} gold: {3}.", deal.units, ToLower(good->name),
                      deal.gold, shortBy));
    }
    return std::nullopt;
}

Refusal Sell(WorldSim& sim, Captain& seller, std::string_view goodId, int qty) {
    Refusal refusal;
    const PortData* port = Here(sim, seller, refusal);
    if (!port) {
        return refusal;
    }
    const int offered = Min(qty, seller.Cargo(goodId));
    if (offered < 1) {
        return "There is no such good in the hold.";
    }
    if (goodId == Eco::BullionId) {
        return "Crown bullion is not sold at the market: invest it in a friendly port.";
    }
    const GoodDef* good = Eco::Good(goodId);
    if (!good) {
        return "Unknown good.";
    }
    const Counter counter{sim, seller, *port, *good};
    if (const Refusal unwanted = RefuseSale(counter)) {
        return unwanted;
    }
    // Read before SettleSale calls Fulfil, so the credit is for the need as this sale found it.
    const int needCredit = NeedCredit(counter);
    Deal deal = PriceSale(counter, offered);
    if (TaxModel) {
        // From here on the deal carries net gold: the ledgers, the purse, the revenue and the
        // experience all see what is left after tax.
        deal.gold = PayTaxes(counter, deal, needCredit);
    }
    RecordSale(counter, deal);
    SettleSale(counter, deal);
    return std::nullopt;
}

}  // namespace Korvane
