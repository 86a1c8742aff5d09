/*
 * Writes tables for checking prices against sea distances: for each port, the common goods it
 * lacks, the nearest port that makes them and the days between the two. Lacks and NearestProducer
 * choose the pairs, and SailingDays gives the time. PriceAudit turns the pairs into profits per
 * day for people to read, while PriceMatrix and PricePairs print separated fields in which later
 * sections refer to ports, goods or regions by their place or index.
 */
#include "reports/price_audits.h"

#include "core/format.h"
#include "core/text.h"
#include "navigation/chart.h"
#include "simulation/core/assortment.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/cost_prices.h"
#include "simulation/core/lane_prices.h"
#include "simulation/core/market_tables.h"
#include "simulation/shipping/port_search.h"

#include <algorithm>

namespace Korvane {
namespace {

// Keeps very short trips from blowing up the profit per day: a producer 0.1 days away counts as
// 0.5 days, in the printed days as well.
constexpr float LeastDays = 0.5f;

float SailingDays(const WorldSim& sim, const PortData& from, const PortData& to) {
    return SailingKm(sim, from, to) / UnitsPerSeaDay;
}

// Rounded to whole tenths, so 3.27 days give 33. A port is known as itself by its address, so both
// references must be to the world's own ports and not to copies.
int TenthsOfDays(const WorldSim& sim, const PortData& from, const PortData& to) {
    return &from == &to ? 0 : RoundToInt(SailingDays(sim, from, to) * 10);
}

// Holds pointers into the list of goods, which must stay in place while they are used. PricePairs
// also relies on the order, since it names a good by its place here.
std::vector<const GoodDef*> CommonGoods() {
    std::vector<const GoodDef*> goods;
    for (const GoodDef& good : Eco::Goods()) {
        if (good.kind == GoodDef::Common) goods.push_back(&good);
    }
    return goods;
}

// A good that the port's culture bans is not lacking, it is simply not wanted there.
bool Lacks(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return !good.BannedIn(port.culture) && !Sells(sim, port, good);
}

// The highest score wins, so distances are negated: makers 300 and 120 away score -300 and -120,
// and the second is taken. An empty result leaves a port out: the buyer itself, ports that do not
// make the good and ports whose culture bans it. The result is null when no port is left, which
// callers must check.
const PortData* NearestProducer(const WorldSim& sim, const PortData& buyer, const GoodDef& good) {
    return BestPort(sim, -Infinity, [&](const PortData& port) -> std::optional<float> {
        if (&port == &buyer || !Makes(port, good) || good.BannedIn(port.culture)) return {};
        return -SailingKm(sim, port, buyer);
    });
}

// Takes a copy because it sorts. The list must not be empty. With an even count the median is the
// upper of the middle two: 1, 2, 3, 4 print as "1.0/3.0/4.0".
std::string MinMedianMax(std::vector<float> values) {
    std::ranges::sort(values);
    return Format("{0:0.0}/{1:0.0}/{2:0.0}", values.front(), values[values.size() / 2],
                  values.back());
}

// AuditPort adds to all three together, so a good has as many days as profits, and a tier exists
// only once it has a sample.
struct AuditSamples {
    PerGood<std::vector<float>> days;
    PerGood<std::vector<float>> profits;
    OrderedMap<int, std::vector<float>> profitsByTier;
};

std::string AuditPort(const WorldSim& sim, const PortData& port, AuditSamples& samples) {
    std::string line = Format("{0} ({1}, {2}, {3}): ", port.id, port.region, port.culture,
                              PortTypeName(port.type));
    for (const GoodDef* good : CommonGoods()) {
        if (!Lacks(sim, port, *good)) continue;
        const PortData* producer = NearestProducer(sim, port, *good);
        // A good without a maker is still shown on the port's line but gives no sample, so the
        // summaries leave it out.
        if (!producer) {
            line += good->id + "=noMaker ";
            continue;
        }
        const float days = Max(SailingDays(sim, *producer, port), LeastDays);
        // The producer is taken to ask a third of the base price. At a price of 90 the margin is
        // 60, which over 4 days makes 15 a day.
        const float profit = (good->price - good->price / 3) / days;
        line += Format("{0}={1:0}g/{2:0.0}d/{3:0.0}pd ", good->id, good->price, days, profit);
        samples.days[*good].push_back(days);
        samples.profits[*good].push_back(profit);
        samples.profitsByTier[good->tier].push_back(profit);
    }
    return line + "\n";
}

// The lanes' next hops are kept only for the prices that follow a path.
bool WalksLanes(const LanePrices& lanes) {
    // The comparison rests on the order of PriceDistance: the kinds that follow a path must stand
    // at LaneByPathDanger or after it.
    return lanes.Built() && (LanePrice >= PriceDistance::LaneByPathDanger || NewPrice);
}

// One port of each region on the way; where no path is walked, of the two ends.
PortList RegionPath(const WorldSim& sim, const PortData& from, const PortData& to) {
    if (const LanePrices& lanes = EnsureLanePrice(sim); WalksLanes(lanes)) {
        return lanes.RegionsAlong(from, to);
    }
    // Two ports of one region give a single entry, so the path does not name that region twice.
    return from.region == to.region ? PortList{&from} : PortList{&from, &to};
}

}  // namespace

std::string PriceAudit(const WorldSim& sim) {
    std::string text = Format(
        "PRICE AUDIT  km/day={0:0}  lane={1}  (profit/day = (base price - producer price) / sea "
        "days; producer price = SellCap base/3)\n",
        UnitsPerSeaDay, LaneDays && sim.chart->lanes.Ready());
    AuditSamples samples;
    // The ports come first because the summaries below are made from the samples that they leave.
    for (const PortData& port : sim.ports) {
        text += AuditPort(sim, port, samples);
    }
    text +=
        "PER GOOD (buyer ports: n, base price, sea days min/med/max, profit per day "
        "min/med/max):\n";
    for (const GoodDef* good : CommonGoods()) {
        const std::vector<float>& days = samples.days[*good];
        // Skips goods that gave no sample, for which MinMedianMax would have no values to read.
        if (days.empty()) continue;
        text += Format("  {0,-12} tier {1} n={2,3} price {3,5:0} days {4} profit/day {5}\n",
                       good->id, good->tier, days.size(), good->price, MinMedianMax(days),
                       MinMedianMax(samples.profits[*good]));
    }
    text += "PER TIER (profit per day min/med/max):\n";
    for (const auto& [tier, profits] : samples.profitsByTier) {
        text += Format("  tier {0}: n={1} {2}\n", tier, profits.size(), MinMedianMax(profits));
    }
    return text;
}

std::string PriceMatrix(const WorldSim& sim) {
    std::string text = "PORTS id|region|culture|type|owner|sells\n";
    for (const PortData& port : sim.ports) {
        text += Format(
            "{0}|{1}|{2}|{3}|{4}|{5}\n", port.id, port.region, port.culture,
            PortTypeName(port.type), port.owner,
            Join(Assortment(sim, port), "", [](const GoodDef* good) { return good->id + ","; }));
    }
    text += "MATRIX sea days x10 (rows/cols in PORTS order, -1 none)\n";
    // The row is the port of departure and the column the port of arrival; both directions are
    // worked out on their own.
    for (const PortData& from : sim.ports) {
        text += Join(sim.ports, ",",
                     [&](const PortData& to) { return ToText(TenthsOfDays(sim, from, to)); });
        text += "\n";
    }
    return text;
}

std::string PricePairs(const WorldSim& sim) {
    IdSet regions;
    for (const PortData& port : sim.ports) {
        regions.insert(port.region);
    }
    const auto regionIndex = [&regions](const PortData* port) {
        // The index is the place in the REGIONS line, so it holds only once all regions are in the
        // set.
        return ToText(regions.find(port->region) - regions.begin());
    };
    const std::vector<const GoodDef*> goods = CommonGoods();

    std::string text = "REGIONS " + Join(regions, "|") + "\nGOODS id|price|tier|kind|makers\n";
    for (const GoodDef* good : goods) {
        const PortList makers =
            PortsWhere(sim, [good](const PortData& port) { return Makes(port, *good); });
        text += Format("{0}|{1}|{2}|{3}|{4}\n", good->id, good->price, good->tier, good->kind,
                       Join(makers, ",", [](const PortData* port) { return port->id; }));
    }
    text += "PAIRS buyerIdx,goodIdx,producerIdx,days10,regionIdxPath\n";
    for (const PortData& buyer : sim.ports) {
        for (int index = 0; index < Count(goods); ++index) {
            const GoodDef& good = *goods[index];
            // A port that makes the good itself needs no voyage for it, so it is no buyer here
            // even when it does not sell the good.
            if (!Lacks(sim, buyer, good) || Makes(buyer, good)) continue;
            const PortData* producer = NearestProducer(sim, buyer, good);
            if (!producer) continue;
            // A line "12,3,7,25,2>4" says that port 12 gets good 3 from port 7 in 2.5 days, by way
            // of regions 2 and 4. The days have no lower limit here, unlike those of the audit.
            text += Format("{0},{1},{2},{3},{4}\n", buyer.index, index, producer->index,
                           TenthsOfDays(sim, *producer, buyer),
                           Join(RegionPath(sim, *producer, buyer), ">", regionIndex));
        }
    }
    return text;
}

}  // namespace Korvane
