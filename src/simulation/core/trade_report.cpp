/*
 * Builds the plain-text trade reports. TradeStat joins sections on assortment, untraded goods,
 * strategy, plans, goods, flows, the prices of a few watched goods and the ports, while StepReport
 * gives a short text on stock levels. The sections draw on two main sources: the running totals in
 * the ledgers, for what has been traded, and the present state of the ports, for prices and
 * stocks.
 */
#include "simulation/core/trade_report.h"

#include "core/format.h"
#include "core/text.h"
#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_statistics.h"

#include <algorithm>
#include <map>
#include <span>

namespace Korvane {

namespace {

constexpr std::size_t TopFlowCount = 30;
// The heading in PriceSection spells out the number 12, so the two must change together.
constexpr std::size_t PriceListLength = 12;
constexpr std::array<std::string_view, 5> WatchedGoods = {"dates", "weapons", "iron", "tar",
                                                          "whale_oil"};

double Mean(double sum, double count) {
    return count > 0 ? sum / count : 0;
}

struct Tally {
    int count = 0;
    double sum = 0;
    // Starts at 0, so a tally of negative values alone would still report 0.
    double greatest = 0;

    void Add(double value) {
        ++count;
        sum += value;
        greatest = Max(greatest, value);
    }
    double Average() const { return Mean(sum, count); }
};

std::string AssortmentSection(WorldSim& sim) {
    std::string text =
        "ASSORTMENT per common good: ports that MAKE it | ports that only SELL it | avg sell price "
        "(what a bot pays, x base) at makers / at sell-only ports / max sell-only\n";
    for (const GoodDef& good : Eco::Goods()) {
        if (good.kind != GoodDef::Common) {
            continue;
        }
        Tally makers;
        Tally resellers;
        for (const PortData& port : sim.ports) {
            // Only ports that sell the good count, and one that also makes it goes to the makers.
            // Each adds its price over the base: 150 against a base of 100 counts as 1.5.
            if (Sells(sim, port, good)) {
                (Makes(port, good) ? makers : resellers).Add(Price(sim, port, good) / good.price);
            }
        }
        text += Format("  {0,-12} make {1,3} sellOnly {2,3}  x{3:0.0} / x{4:0.0} / max x{5:0.0}\n",
                       good.id, makers.count, resellers.count, makers.Average(),
                       resellers.Average(), resellers.greatest);
    }
    return text;
}

std::string SellersByRegion(const WorldSim& sim, const GoodDef& good) {
    // The map puts regions in order of name, while the ports within one keep the order of
    // sim.ports.
    std::map<std::string, std::vector<std::string>> sellers;
    for (const PortData& port : sim.ports) {
        if (Sells(sim, port, good)) {
            sellers[port.region.empty() ? "?" : port.region].push_back(
                port.id + (Makes(port, good) ? ":M" : ":S"));
        }
    }
    return Join(sellers, "  ", [](const auto& region) {
        return region.first + " [" + Join(region.second, ",") + "]";
    });
}

std::string UntradedSection(const WorldSim& sim) {
    std::string text =
        "SELLERS of goods that are NOT traded (zero bought): good -> region: ports "
        "(M maker, S seller-only)\n";
    for (const GoodDef& good : Eco::Goods()) {
        // A good counts as untraded when none was bought, even if some was sold.
        if (good.kind == GoodDef::Common && sim.ledgers.tcGood[good].bought <= 0) {
            text += Format("  {0} ({1}) -> {2}\n", good.id, good.price, SellersByRegion(sim, good));
        }
    }
    return text;
}

std::string StrategySection(const WorldSim& sim) {
    return Format("ASSORT top-up: reseller goods added {0}\n", sim.tables->ResellAdded) +
           StrategyStat(sim);
}

std::string PlanSection(const Ledgers& ledgers) {
    std::string text =
        "PLAN vs FACT per good: planned avg buy / planned avg sell (net of port tax, "
        "per unit, at departure)\n";
    for (const auto& [goodId, plan] : ledgers.planSell) {
        // Skips goods without planned units, which would divide by zero below.
        if (plan.units > 0) {
            text += Format("  {0} n {1:0} planBuy {2:0.0} planSell {3:0.0}\n", goodId, plan.units,
                           plan.buyCost / plan.units, plan.sellValue / plan.units);
        }
    }
    return text + ledgers.dbgLog;
}

std::string GoodsSection(const Ledgers& ledgers) {
    std::string text =
        "GOODS TRADED good: bought units / avg buy price | sold units / avg sell price\n";
    for (const GoodDef& good : Eco::Goods()) {
        const auto& [bought, spent, sold, earned] = ledgers.tcGood[good];
        // Common goods are listed even without trade; other kinds appear once some unit was bought
        // or sold.
        if (good.kind == GoodDef::Common || bought + sold > 0) {
            text += Format(
                "  {0,-12} k{1} t{2} base {3,4:0} | bought {4,8:0} @{5,5:0.0} | sold "
                "{6,8:0} @{7,5:0.0}\n",
                good.id, good.kind, good.tier, good.price, bought, Mean(spent, bought), sold,
                Mean(earned, sold));
        }
    }
    return text;
}

std::string FlowSection(const Ledgers& ledgers) {
    using Flow = std::pair<std::string, std::int64_t>;
    std::vector<Flow> flows(ledgers.flows.begin(), ledgers.flows.end());
    double total = 0;
    // Summed before the list is cut, so a share is of all flows and the shares shown need not
    // reach 100%: 200 units of 8000 print as 2.5%.
    for (const auto& [key, units] : flows) {
        total += static_cast<double>(units);
    }
    // Greatest first; flows of equal size keep the ledger's order.
    std::ranges::stable_sort(flows, std::greater(), &Flow::second);
    flows.resize(std::min(flows.size(), TopFlowCount));

    std::string text = "TOP FLOWS origin>dest|good units (share of all sold with known origin)\n";
    for (const auto& [key, units] : flows) {
        text += Format("  {0} {1} {2:0.0}%\n", key, units,
                       Mean(static_cast<double>(units) * 100, total));
    }
    return text;
}

struct PriceLabel {
    float price;
    std::string text;
};

PriceLabel LabelOf(WorldSim& sim, const PortData& port, const GoodDef& good) {
    const float price = Price(sim, port, good);
    const char* sellerMark = Sells(sim, port, good) ? ",S" : "";
    // Stock over equilibrium: 80 against 100 gives 0.8. The divisor is held at 1 or more, so a
    // tiny or zero equilibrium cannot blow up the ratio.
    const float fullness = State(sim, port).stock[good] / Max(1.0f, Equil(sim, port, good));
    // A port that makes the good is marked M even if it sells it too; S is left for sellers that
    // do not make it.
    return {price, Format("{0}({1}{2}) {3:0.0}/r{4:0.0}; ", port.id, Left(port.region, 6),
                          Makes(port, good) ? ",M" : sellerMark, price, fullness)};
}

std::string PriceSection(WorldSim& sim, const GoodDef& good) {
    std::vector<PriceLabel> labels;
    for (const PortData& port : sim.ports) {
        // Ports without a state are passed over, as LabelOf reads their stock.
        if (sim.stateOfPort[port.index]) {
            labels.push_back(LabelOf(sim, port, good));
        }
    }
    std::ranges::stable_sort(labels, {}, &PriceLabel::price);

    // With fewer than 12 labels both lists show them all, and with fewer than 24 they overlap. The
    // dearest come from the end of the ascending list, so the very dearest stands last.
    const std::size_t shown = std::min(labels.size(), PriceListLength);
    const auto textOf = [](const PriceLabel& label) { return label.text; };
    return Format(
        "PRICES {0} base {1} (M maker, S seller; price/stock ratio) cheapest 12 | dearest "
        "12\n  {2}\n  {3}\n",
        good.id, good.price, Join(std::span(labels).first(shown), "", textOf),
        Join(std::span(labels).last(shown), "", textOf));
}

std::string PortSection(const WorldSim& sim) {
    std::string text =
        "PORTS TRADED port type region devFund | bought units | sold units | spent | earned\n";
    for (const PortData& port : sim.ports) {
        // Unlike PriceSection, this lists a port without a state too, with a fund of 0.
        const PortState* state = sim.stateOfPort[port.index];
        const auto [bought, spent, sold, earned] = ValueOr(sim.ledgers.tcPort, port.id);
        // The row prints units before gold, so spent and sold change places against the ledger's
        // order.
        text += Format(
            "  {0,-16} {1,-7} {2,-8} fund {3,8:0} | b {4,8:0} | s {5,8:0} | {6,9:0} | {7,9:0}\n",
            port.id, PortTypeName(port.type), Left(port.region, 8), state ? state->devFund : 0,
            bought, sold, spent, earned);
    }
    return text;
}

// The averages run over every pairing of a port state with a good of this kind, each weighing the
// same.
std::string StepLevels(const WorldSim& sim, int kind) {
    Tally levels;
    Tally lowPercent;
    Tally available;
    for (const PortState& state : sim.states) {
        for (const GoodDef& good : Eco::Goods()) {
            if (good.kind == kind) {
                levels.Add(state.lv[good]);
                // Adding 100 or 0 makes the average a percentage: 3 levels below 2 out of 12 give
                // 25.
                lowPercent.Add(state.lv[good] < 2 ? 100 : 0);
                available.Add(LvF(state.lv[good]));
            }
        }
    }
    return Format("avg {0:0.00} (below 2: {1:0}%, avail {2:0.00} of norm)", levels.Average(),
                  lowPercent.Average(), available.Average());
}

}  // namespace

std::string TradeStat(WorldSim& sim) {
    std::string text = AssortmentSection(sim);
    text += UntradedSection(sim) + StrategySection(sim) + PlanSection(sim.ledgers);
    text += GoodsSection(sim.ledgers) + FlowSection(sim.ledgers);
    for (const std::string_view goodId : WatchedGoods) {
        // An id that the catalogue lacks is skipped without a line in the report.
        if (const GoodDef* good = Eco::Good(goodId)) text += PriceSection(sim, *good);
    }
    return text + PortSection(sim);
}

std::string StepReport(const WorldSim& sim) {
    return "stock levels (0..5): rare " + StepLevels(sim, GoodDef::Rare) + ", unique " +
           StepLevels(sim, GoodDef::Unique);
}

}  // namespace Korvane
