/*
 * Words the market screen's two remarks on a good from its source regions and its kind. SellHint
 * measures each region's hops to the nearest source and lists the closest of those that count as
 * far; CommonLabel joins a rarity with a word for how widely the good is made.
 */
#include "simulation/core/market_texts.h"

#include "core/text.h"
#include "model/goods.h"
#include "model/port_data.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr int FarHops = 2;
constexpr std::size_t MaxHintedRegions = 4;

int HopsToNearest(std::string_view region, const std::vector<std::string_view>& sources) {
    int least = UnreachableHops;
    for (const std::string_view source : sources) {
        // ZoneDist serves only when both ends lie in the starting waters; a pair with one end
        // outside goes by RegDist.
        const bool inZone = InNoobZone(region) && InNoobZone(source);
        least = std::min(least, inZone ? ZoneDist(region, source) : RegDist(region, source));
    }
    return least;
}

// A region where every port bans the good is no place to take it. One without ports names no ban.
bool TradedIn(const WorldSim& sim, std::string_view region, const GoodDef& good) {
    bool hasPorts = false;
    for (const PortData& port : sim.ports) {
        if (port.region != region) continue;
        // One port that allows the good is enough.
        if (!good.BannedIn(port.culture)) return true;
        hasPorts = true;
    }
    return !hasPorts;
}

}  // namespace

std::string SellHint(const WorldSim& sim, const GoodDef& good) {
    if (!IsMarketGood(&good) || sim.tables->Of(good).sources.empty()) {
        return {};
    }
    const auto hops = [&](std::string_view region) {
        return HopsToNearest(region, sim.tables->Of(good).sources);
    };
    std::vector<std::string> far;
    for (const std::string_view region : AllRegions) {
        if (hops(region) >= FarHops && TradedIn(sim, region, good)) {
            far.emplace_back(region);
        }
    }
    if (far.empty()) {
        return "Sells well in: no region is far from its sources";
    }
    // Nearest first, so the cut drops the farthest: of regions 2, 3, 3, 5 and 6 hops away, the
    // last is left out. Equal hops keep the order of AllRegions.
    std::ranges::stable_sort(far, {}, hops);
    far.resize(std::min(far.size(), MaxHintedRegions));
    return "Sells well in: " + Join(far, ", ");
}

std::string CommonLabel(const WorldSim& sim, const GoodDef& good) {
    if (good.kind == GoodDef::Rare) {
        return "Rare · Common";
    }
    const std::string rarity = good.kind == GoodDef::Common ? "Normal" : "Unique";
    if (!good.ports && !good.regions) {
        return good.kind == GoodDef::Common ? "Normal · Common" : rarity;
    }
    // Tested before the regions are counted, so a good that names a single port is "Special" even
    // if it names regions too.
    if (good.ports && good.ports->size() == 1) {
        return rarity + " · Special";
    }
    // Two different source regions make a good "Regional"; several ports in one region leave it
    // "Local".
    const bool widespread = IsMarketGood(&good) && sim.tables->Of(good).sources.size() >= 2;
    return rarity + (widespread ? " · Regional" : " · Local");
}

}  // namespace Korvane
