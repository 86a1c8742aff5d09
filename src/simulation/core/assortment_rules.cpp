/*
 * Works out a port's goods by rule, for ports that take nothing from the table. The builder by
 * level sorts the catalogue into groups, ranks each group, and fills the counter with luxuries
 * first and regional goods after them; the other builder draws fixed counts from the port's hash
 * and sets no levels. Both only propose offers, and PutOnSale enters them in the tables.
 * FillResellers comes last, since it tops up ports by what the tables already hold.
 */
#include "simulation/core/assortment_rules.h"

#include "core/lists.h"
#include "core/text.h"
#include "simulation/core/assortment.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/port_size.h"
#include "simulation/core/regions.h"
#include "simulation/core/shipyard_stock.h"

#include <algorithm>
#include <tuple>

namespace Korvane {

namespace {

using GoodList = std::vector<const GoodDef*>;

// Limits the regional goods in one builder and the rare goods in the other. Plain goods offered by
// level are added beyond it.
constexpr int CounterSize = 8;
constexpr int TopLevel = 3;
// The goods that should be open by levels 1, 2 and 3.
constexpr std::array<int, TopLevel> Quotas = {4, 6, CounterSize};

// Breaks ties the same way on every machine, but differently in each port.
int Jitter(const PortData& port, const GoodDef& good) {
    // The result lies in 0 to 999 and depends on the two ids alone.
    return static_cast<int>(Fnv1a(port.id + good.id) % 1000);
}

// What the port makes comes first, then what is made nearest.
void RankByNearness(GoodList& goods, MarketTables& tables, const PortData& port) {
    std::ranges::stable_sort(goods, {}, [&](const GoodDef* good) {
        const Listing& listing = tables.Of(port, *good);
        // The jitter adds up to 499.5, so it can also reorder goods whose makers are at unlike
        // distances: 300 with a jitter of 800 scores 700 and comes after 600 with a jitter of 100,
        // which scores 650. The million keeps the port's own goods in front regardless.
        const float distance = listing.makes ? -1'000'000 : listing.producerDist;
        return distance + static_cast<float>(Jitter(port, *good)) * 0.5f;
    });
}

// Offers fewer than count when the list runs short.
void Take(std::vector<Offer>& offers, const GoodList& goods, int count, int level) {
    for (int i = 0; i < count && i < std::ssize(goods); ++i) {
        offers.push_back({goods[i], level});
    }
}

// Rare and plain goods need not be made in the port, but unique and regional ones must be.
struct Candidates {
    GoodList rare;
    GoodList unique;
    GoodList regional;
    GoodList plain;
};

Candidates CandidatesOf(MarketTables& tables, const PortData& port) {
    Candidates candidates;
    for (const GoodDef& good : Eco::Goods()) {
        const Listing& listing = tables.Of(port, good);
        if (listing.banned) {
            continue;
        }
        if (good.kind == GoodDef::Rare) {
            candidates.rare.push_back(&good);
        } else if (good.kind == GoodDef::Common && !good.regions && !PlainOnlyMakers) {
            // With PlainOnlyMakers set, plain goods fail this test and go on to the last one,
            // where those that the port makes join the regional goods.
            candidates.plain.push_back(&good);
        } else if (listing.makes && good.kind == GoodDef::Unique) {
            candidates.unique.push_back(&good);
        } else if (listing.makes && (RegionalGoods || !good.regions)) {
            candidates.regional.push_back(&good);
        }
    }
    return candidates;
}

void Rank(Candidates& candidates, MarketTables& tables, const PortData& port,
          SellerCounts& counts) {
    RankByNearness(candidates.rare, tables, port);

    const GoodList signature = SigCommons(port);
    const PerGood<int>& sellersInRegion = counts.regCnt[port.region];
    // False sorts before true, so the port's signature goods lead. Then come the goods with the
    // fewest sellers in the region, and only on a tie those with the fewest anywhere: 1 in the
    // region and 9 in all goes before 2 and 2.
    std::ranges::stable_sort(candidates.regional, {}, [&](const GoodDef* good) {
        const bool ordinary = !IsAmong(good, signature);
        return std::tuple(ordinary, sellersInRegion[*good], counts.sellCnt[*good],
                          Jitter(port, *good));
    });

    constexpr std::size_t ManyPorts = 99;
    std::ranges::stable_sort(candidates.unique, {}, [&](const GoodDef* good) {
        // A good without a list of ports counts as made in 99, so between equally sold goods the
        // one with fewer makers goes first.
        const std::size_t makers = good->ports ? good->ports->size() : ManyPorts;
        return std::tuple(counts.sellCnt[*good], makers, Jitter(port, *good));
    });
}

void OfferLuxuries(std::vector<Offer>& offers, const Candidates& candidates, const PortData& port) {
    // A village takes the last value of each BySize call: one rare good, opening at level 3. The
    // first value spreads three rare goods over levels 1, 2 and 3.
    const auto rareLevels = BySize<std::vector<int>>(port, {1, 2, 3}, {1, 3}, {3});
    for (std::size_t i = 0; i < rareLevels.size() && i < candidates.rare.size(); ++i) {
        offers.push_back({candidates.rare[i], rareLevels[i]});
    }
    const int uniques = OneUnique ? BySize(port, 1, 1, 0) : BySize(port, 3, 2, 1);
    Take(offers, candidates.unique, uniques, BySize(port, 2, 2, 3));
}

// Tops up each level in turn until its quota is open, counting what opens at lower levels too.
// Take a village with one rare and one unique good, both at level 3: level 1 has 0 open and gets 4
// regional goods, level 2 has 4 and gets 2, and the counter is then full at 8. The luxuries must
// be in the list beforehand, or they would not be counted.
void OfferRegionals(std::vector<Offer>& offers, const GoodList& regional) {
    auto next = regional.begin();
    for (int level = 1; level <= TopLevel; ++level) {
        auto open = std::ranges::count_if(offers, [&](const Offer& o) { return o.level <= level; });
        while (open < Quotas[level - 1] && next != regional.end() && offers.size() < CounterSize) {
            offers.push_back({*next++, level});
            ++open;
        }
    }
}

int OpenBy(MarketTables& tables, const PortData& port, int level) {
    return static_cast<int>(std::ranges::count_if(Eco::Goods(), [&](const GoodDef& good) {
        const int opensAt = tables.Of(port, good).unlockLv;
        // An unlock level of 0 means not on offer, so it is left out.
        return opensAt > 0 && opensAt <= level;
    }));
}

// The plain good that the port could sell and does not, whose nearest maker is farthest away.
const GoodDef* FarthestPlainGood(MarketTables& tables, const PortData& port) {
    const GoodDef* farthest = nullptr;
    // Starts below zero so that a distance of 0 can still win. Of equally distant goods, the first
    // in the catalogue stays.
    float greatest = -1;
    for (const GoodDef& good : Eco::Goods()) {
        const Listing& listing = tables.Of(port, good);
        const bool plain = good.kind == GoodDef::Common && !good.regions;
        // Goods already on sale are passed over, so FillResellers never lists one twice and its
        // loop moves on. A good without a known maker has nowhere to come from.
        if (plain && !listing.banned && !listing.sells && listing.nearestMaker &&
            listing.producerDist > greatest) {
            greatest = listing.producerDist;
            farthest = &good;
        }
    }
    return farthest;
}

}  // namespace

// Returns false for a banned good, which gets a level but no place in the list. The order of calls
// is the order in which the market shows the goods, and a second call for the same good would list
// it again.
bool PutOnSale(MarketTables& tables, const PortData& port, const Offer& offer) {
    Listing& listing = tables.Of(port, *offer.good);
    listing.unlockLv = offer.level;
    listing.sells = !listing.banned;
    if (listing.sells) {
        tables.Of(port).assort.push_back(offer.good);
    }
    return listing.sells;
}

// The common regional goods that mark a port of the starting zone: made there, allowed by its
// culture, and not shared with a region of the zone two or more hops away. A good whose regions
// are 1 hop off or unreachable qualifies, but one region at 3 hops rules it out. Ports outside the
// zone have none.
GoodList SigCommons(const PortData& port) {
    GoodList signature;
    if (!InNoobZone(port.region)) {
        return signature;
    }
    const auto isFarButInZone = [&](std::string_view region) {
        const int hops = ZoneDist(port.region, region);
        return hops >= 2 && hops < UnreachableHops;
    };
    for (const GoodDef& good : Eco::Goods()) {
        if (good.kind == GoodDef::Common && good.regions && Makes(port, good) &&
            !good.BannedIn(port.culture) && std::ranges::none_of(*good.regions, isFarButInZone)) {
            signature.push_back(&good);
        }
    }
    return signature;
}

// Luxuries go in before regional goods, which only fill the room that is left. Plain goods follow
// without limit, open from level 1.
std::vector<Offer> BuildAssortmentLv(MarketTables& tables, const PortData& port,
                                     SellerCounts& counts) {
    Candidates candidates = CandidatesOf(tables, port);
    Rank(candidates, tables, port, counts);

    std::vector<Offer> offers;
    OfferLuxuries(offers, candidates, port);
    OfferRegionals(offers, candidates.regional);
    for (const GoodDef* good : candidates.plain) {
        offers.push_back({good, 1});
    }
    return offers;
}

// Bans are not looked at here; PutOnSale turns such goods away later, which can leave the port
// with fewer than the counts chosen.
std::vector<Offer> BuildAssortment(MarketTables& tables, const PortData& port) {
    GoodList commons;
    GoodList rare;
    GoodList unique;
    for (const GoodDef& good : Eco::Goods()) {
        const bool makes = tables.Of(port, good).makes;
        if (good.kind == GoodDef::Rare) {
            rare.push_back(&good);
        } else if (good.kind == GoodDef::Unique && makes) {
            // Each match replaces the one before, so the port keeps the last unique good that it
            // makes, in catalogue order.
            unique = {&good};
        } else if (good.kind == GoodDef::Common && (!good.regions || (RegionalGoods && makes))) {
            commons.push_back(&good);
        }
    }
    RankByNearness(commons, tables, port);
    RankByNearness(rare, tables, port);

    // The bits of the port's hash vary the counts from port to port.
    const std::uint32_t hash = Fnv1a(port.id);
    const int development = Dev(port);
    // From 3 to 5 common goods. With a hash of 200 and development 3, there are 5 common goods, 1
    // unique if the port makes one, and 3 rare ones wanted; the counter of 8 then leaves room for
    // only 2 of those.
    const int commonCount = static_cast<int>(hash % 3) + 3;
    const int uniqueCount = development == TopLevel && (hash & 192) != 0 && !unique.empty() ? 1 : 0;
    const int rareCount = development > 1 ? development - 1 + static_cast<int>(hash >> 3 & 1) : 0;

    std::vector<Offer> offers;
    // These offers carry level 0, because without LevelAssort IsOpen does not ask for a level.
    Take(offers, commons, commonCount, 0);
    Take(offers, rare, std::min(rareCount, CounterSize - commonCount - uniqueCount), 0);
    Take(offers, unique, uniqueCount, 0);
    return offers;
}

// Quotas are cumulative, so levels go upwards: a port with 2 goods open at level 1 gets 2 more
// there, and those count again towards the 6 of level 2. A port with no fitting good left stays
// below its quota.
void FillResellers(MarketTables& tables, const std::vector<PortData>& ports) {
    for (const PortData& port : ports) {
        for (int level = 1; level <= TopLevel; ++level) {
            while (OpenBy(tables, port, level) < Quotas[level - 1]) {
                const GoodDef* good = FarthestPlainGood(tables, port);
                if (!good) {
                    break;
                }
                PutOnSale(tables, port, {good, level});
                ++tables.ResellAdded;
            }
        }
    }
}

}  // namespace Korvane
