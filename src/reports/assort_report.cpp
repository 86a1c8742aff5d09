/*
 * Counts which ports sell which goods and turns the counts into a text of several lines, without
 * changing the world. It looks at the same question from two sides: SellersOf gathers the ports
 * for one good, and GoodsOfKind counts the goods of one kind at one port. AssortReport puts the
 * histograms and the scarcer goods first, then adds the checks of sale range, zone exports and
 * common goods. Nothing is kept between the parts, so the ports are scanned afresh for each good.
 */
#include "reports/assort_report.h"

#include "core/format.h"
#include "core/text.h"
#include "simulation/core/assortment.h"
#include "simulation/core/assortment_rules.h"
#include "simulation/core/regions.h"
#include "simulation/shipping/port_search.h"

#include <algorithm>

namespace Korvane {
namespace {

// A region enters the map with its first seller, so the map's size is the number of regions that
// sell the good, and its counts add up to `ports`.
struct Sellers {
    int ports = 0;
    OrderedMap<std::string, int> byRegion;
};

Sellers SellersOf(const WorldSim& sim, const GoodDef& good) {
    Sellers sellers;
    for (const PortData& port : sim.ports) {
        if (!Sells(sim, port, good)) continue;
        ++sellers.ports;
        ++sellers.byRegion[port.region];
    }
    return sellers;
}

int GoodsOfKind(const WorldSim& sim, const PortData& port, int kind) {
    return static_cast<int>(std::ranges::count(Assortment(sim, port), kind, &GoodDef::kind));
}

// The ports with none, one and so on of that kind; the last count takes in all that have more.
std::string Histogram(const WorldSim& sim, int kind, int most) {
    // With most = 3, ports that have 0, 3 and 5 such goods give 1/0/0/2.
    std::vector<int> ports(most + 1);
    for (const PortData& port : sim.ports) {
        ++ports[Min(GoodsOfKind(sim, port, kind), most)];
    }
    return Join(ports, "/", [](int count) { return ToText(count); });
}

std::string WhereSold(const WorldSim& sim, const GoodDef& good) {
    const Sellers sellers = SellersOf(sim, good);
    // Whatever is not rare is labelled unique, which holds because AssortReport passes no common
    // goods.
    std::string line = Format(
        "  {0} {1,-10} sold in {2,2} ports: ", good.kind == GoodDef::Rare ? "rare  " : "unique",
        good.id, sellers.ports);
    for (const auto& [region, count] : sellers.byRegion) {
        line += Format("{0} {1}; ", region, count);
    }
    return line + "\n";
}

// A unique good needs 3 to 15 ports and may keep to one region. A rare one needs at least 6 and a
// common one at least 5, in two regions or more: a rare good with 7 ports in a single region
// fails.
bool WithinSaleRange(const GoodDef& good, const Sellers& sellers) {
    if (good.kind == GoodDef::Unique) return sellers.ports >= 3 && sellers.ports <= 15;
    return sellers.ports >= (good.kind == GoodDef::Rare ? 6 : 5) && sellers.byRegion.size() >= 2;
}

std::string ListOrNone(const std::vector<std::string>& items) {
    return items.empty() ? "none" : Join(items, ", ");
}

std::string SaleRangeLine(const WorldSim& sim) {
    std::vector<std::string> nowhere;
    std::vector<std::string> outOfRange;
    for (const GoodDef& good : Eco::Goods()) {
        const Sellers sellers = SellersOf(sim, good);
        // A good without sellers goes into the first list alone, though it would fail the range as
        // well.
        if (sellers.ports == 0) {
            nowhere.push_back(good.id);
        } else if (!WithinSaleRange(good, sellers)) {
            outOfRange.push_back(Format("{0}({1} ports, {2} regions)", good.id, sellers.ports,
                                        sellers.byRegion.size()));
        }
    }
    return Format("GOODS sold nowhere: {0}; out of the sale-range rule: {1}\n", ListOrNone(nowhere),
                  ListOrNone(outOfRange));
}

std::string ZoneExportsLine(const WorldSim& sim) {
    const PortList zone =
        PortsWhere(sim, [](const PortData& port) { return InNoobZone(port.region); });
    std::vector<std::string> without;
    for (const PortData* port : zone) {
        const auto isSold = [&](const GoodDef* good) { return Sells(sim, *port, *good); };
        // A port whose list of such goods is empty also counts as without, since none_of is true
        // for an empty range.
        if (std::ranges::none_of(SigCommons(*port), isSold)) without.push_back(port->id);
    }
    return Format(
        "ZONE export goods: {0} of {1} zone ports sell a common good that is absent two regions "
        "away{2}\n",
        zone.size() - without.size(), zone.size(),
        without.empty() ? "" : "; without: " + Join(without, ", "));
}

std::string CommonGoodsLine(const WorldSim& sim) {
    std::vector<int> counts;
    for (const PortData& port : sim.ports) {
        counts.push_back(GoodsOfKind(sim, port, GoodDef::Common));
    }
    std::ranges::sort(counts);
    // For an even number of ports the median is the upper of the middle two: of 1, 2, 3, 4 it is
    // 3.
    return Format("COMMON goods per port: min {0}, median {1}, max {2}\n", counts.at(0),
                  counts[counts.size() / 2], counts.back());
}

}  // namespace

std::string AssortReport(const WorldSim& sim) {
    // The limits 3 and 2 must match the "3+" and "2+" in the heading.
    std::string text = Format(
        "ASSORTMENT: {0} ports; rare goods per port 0/1/2/3+: {1}; unique goods per port 0/1/2+: "
        "{2}\n",
        sim.ports.size(), Histogram(sim, GoodDef::Rare, 3), Histogram(sim, GoodDef::Unique, 2));
    for (const GoodDef& good : Eco::Goods()) {
        if (good.kind != GoodDef::Common) text += WhereSold(sim, good);
    }
    return text + SaleRangeLine(sim) + ZoneExportsLine(sim) + CommonGoodsLine(sim);
}

}  // namespace Korvane
