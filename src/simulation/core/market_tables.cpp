/*
 * Works out in the constructor how each good stands in each port, which ports lie near and where
 * goods come from, so that later questions are plain lookups. The passes run in order: goods, then
 * ports, then neighbours, which read what the second pass stored. The functions at the end read
 * the world's finished tables, except Makes and IsTwinPair, which judge from their arguments
 * alone.
 */
#include "simulation/core/market_tables.h"

#include "core/lists.h"
#include "model/access.h"
#include "simulation/core/distance.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr std::size_t NearCount = 8;

// Each pair stands here once; IsTwinPair tries it both ways round.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> TwinOf = {{
    {"amsterdam", "amberes"},
    {"cochin", "calicut"},
}};

// Every port, nearest first; `from` itself leads.
std::vector<const PortData*> ByDistanceFrom(const PortData& from,
                                            const std::vector<PortData>& ports) {
    std::vector<const PortData*> sorted;
    for (const PortData& port : ports) {
        if (&port != &from) {
            sorted.push_back(&port);
        }
    }
    // `from` joins after the sort, so that another port at distance 0 cannot come before it. The
    // stable sort keeps ports at equal distance in their given order.
    std::ranges::stable_sort(sorted, {}, [&](const PortData* to) { return DockDist(from, *to); });
    sorted.insert(sorted.begin(), &from);
    return sorted;
}

// The regions that the good names come first, then those of the ports that make it, each region
// once. The ports are consulted only for a good that names ports, so one that names neither ports
// nor regions has no sources.
std::vector<std::string_view> SourcesOf(const GoodDef& good, const std::vector<PortData>& ports) {
    std::vector<std::string_view> sources;
    const auto add = [&](std::string_view region) {
        if (!region.empty() && !IsAmong(region, sources)) {
            sources.push_back(region);
        }
    };
    if (good.regions) {
        std::ranges::for_each(*good.regions, add);
    }
    for (const PortData& port : ports) {
        if (good.ports && Makes(port, good)) {
            add(port.region);
        }
    }
    return sources;
}

GoodTables DescribeGood(const GoodDef& good, const std::vector<PortData>& ports) {
    GoodTables tables;
    tables.sources = SourcesOf(good, ports);
    tables.european = std::ranges::any_of(good.makes, Access::IsEuropean) ||
                      std::ranges::any_of(tables.sources, InNoobZone);
    // Stricter than `european`: a port must actually lie in the zone and make the good. A source
    // region in the zone is not enough if it has no such port.
    tables.madeInNoobZone = std::ranges::any_of(
        ports, [&](const PortData& port) { return InNoobZone(port.region) && Makes(port, good); });
    return tables;
}

void DescribePort(PortTables& tables, const PortData& port, const std::vector<PortData>& ports) {
    tables.coreEurope = CoreEurope(port);
    tables.risk = RegionRisk(port);
    for (const PortData& other : ports) {
        if (IsTwinPair(port, other)) {
            tables.twin = &other;
        }
    }
    // Only these three fields are set here; `sells`, `unlockLv` and the port's `assort` keep their
    // defaults.
    for (const GoodDef& good : Eco::Goods()) {
        Listing& listing = tables.listings[good];
        listing.makes = Makes(port, good);
        listing.wanted = good.WantedBy(port.culture);
        listing.banned = good.BannedIn(port.culture);
    }
}

// Needs every port's `makes`.
void FindNeighbours(MarketTables& tables, const PortData& port,
                    const std::vector<PortData>& ports) {
    const std::vector<const PortData*> sorted = ByDistanceFrom(port, ports);
    // The port itself is at position 0, so its neighbours are positions 1 to 8 and the end is at
    // 9. With only 5 ports the end is 5 and `near` holds 4.
    const auto nearEnd = sorted.begin() + std::min(sorted.size(), NearCount + 1);
    tables.Of(port).near.assign(sorted.begin() + 1, nearEnd);

    for (const GoodDef& good : Eco::Goods()) {
        // The list runs from near to far, so the first maker found is the nearest, and a port that
        // makes the good finds itself. Without a maker the listing keeps NoMakerDist and a null
        // `nearestMaker`.
        const auto maker = std::ranges::find_if(
            sorted, [&](const PortData* other) { return tables.Of(*other, good).makes; });
        if (maker != sorted.end()) {
            Listing& listing = tables.Of(port, good);
            listing.nearestMaker = *maker;
            listing.producerDist = DockDist(port, **maker);
        }
    }
}

}  // namespace

// Ports are looked up by `index`, which must be their position in `ports`. The tables keep
// pointers into that vector, so it must neither move its elements nor go away while they are in
// use.
MarketTables::MarketTables(const std::vector<PortData>& ports)
    : lanePrices(ports), byPort(ports.size()) {
    for (const GoodDef& good : Eco::Goods()) {
        byGood[good] = DescribeGood(good, ports);
    }
    for (const PortData& port : ports) {
        DescribePort(Of(port), port, ports);
    }
    // A loop of its own, because the first port's nearest maker may be the last port, whose
    // `makes` must already be set.
    for (const PortData& port : ports) {
        FindNeighbours(*this, port, ports);
    }
}

bool Makes(const PortData& port, const GoodDef& good) {
    return good.MadeIn(port.id, port.region, port.culture);
}

float ProducerDist(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return sim.tables->Of(port, good).producerDist;
}

const std::vector<const PortData*>& Near(const WorldSim& sim, const PortData& port) {
    return sim.tables->Of(port).near;
}

const PortData* TwinPort(const WorldSim& sim, const PortData& port) {
    return sim.tables->Of(port).twin;
}

bool IsTwinPair(const PortData& a, const PortData& b) {
    return std::ranges::any_of(TwinOf, [&](const auto& twins) {
        return (twins.first == a.id && twins.second == b.id) ||
               (twins.first == b.id && twins.second == a.id);
    });
}

bool EuroGood(const WorldSim& sim, const GoodDef& good) {
    return sim.tables->Of(good).european;
}

bool ZoneHasMaker(const WorldSim& sim, const GoodDef& good) {
    return sim.tables->Of(good).madeInNoobZone;
}

}  // namespace Korvane
