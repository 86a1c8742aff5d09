/*
 * Prices a good in a port by how far it has to travel. BaseMul takes the least weighted distance
 * to a maker, has Remoteness turn it into a share of the full distance, bends that share along a
 * curve chosen by kind or price class, and adjusts the result for local demand. LanePrice decides
 * whether distances are straight or follow lanes, which must be ready first. MakerDist, MakerDays
 * and DistMul start from ProducerDist instead and ignore those curves.
 */
#include "simulation/core/base_prices.h"

#include "navigation/chart.h"
#include "simulation/core/assortment.h"
#include "simulation/core/distance.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

namespace {

// Distances go the short way round, so no two points lie farther apart than this from east to
// west.
constexpr float HalfTheWorld = GeoMath::WorldWidth / 2;
constexpr float MaxMakerDays = 60;
constexpr float MaxSurcharge = 10;

// The multiplier rises from `lo` at a maker to `hi` at the full distance, as distance to the `pow`.
struct GeoCurve {
    float lo;
    float hi;
    float pow;
};
constexpr std::array<GeoCurve, KindCount> GeoByKind = {{
    {0.9f, 2.9f, 1},
    {0.9f, 3.6f, 1.8f},
    {0.9f, 4.2f, 2},
}};
// Against GeoByKind, only common goods with fewer than two sources keep the common curve; the
// others get flatter ones, and a unique good of a single port climbs to 5.5 instead of 4.2.
constexpr std::array<GeoCurve, PriceClassCount> GeoByClass = {{
    {0.9f, 1.6f, 1},
    {0.9f, 2.2f, 1},
    {0.9f, 2.9f, 1},
    {0.9f, 3.6f, 1.8f},
    {0.9f, 4.2f, 2},
    {0.9f, 5.5f, 2},
}};

// By the good's tier.
constexpr std::array<float, 3> WanterMul = {1.1f, 1.15f, 1.25f};
constexpr std::array<float, 3> MakerMul = {0.92f, 0.9f, 1};

float RiskBetween(const WorldSim& sim, const PortData& a, const PortData& b) {
    return std::max(sim.tables->Of(a).risk, sim.tables->Of(b).risk);
}

std::optional<float> LaneDistance(const WorldSim& sim, const PortData& port,
                                  const PortData& maker) {
    const LanePrices& lanes = EnsureLanePrice(sim);
    const std::optional<float> km = lanes.Km(port, maker);
    if (!km) {
        return std::nullopt;
    }
    // The default serves LaneByEndRisk. Straight does not get here, because WeightedDistance
    // returns before it asks for lanes.
    switch (LanePrice) {
        case PriceDistance::RiskWeightedLanes: return lanes.RiskKm(port, maker);
        case PriceDistance::LaneByPathDanger: return *km * lanes.PathDanger(port, maker);
        case PriceDistance::RegionHops: return lanes.RegionHopDist(port, maker, *km);
        default: return *km * RiskBetween(sim, port, maker);
    }
}

float WeightedDistance(const WorldSim& sim, const PortData& port, const PortData& maker) {
    const float straight = DockDist(port, maker) * RiskBetween(sim, port, maker);
    if (LanePrice == PriceDistance::Straight || !sim.chart->lanes.Ready()) {
        return straight;
    }
    // Without a lane the straight distance is stretched to the lane scale, so that dividing by
    // LanePriceDiv in Remoteness gives the same share as straight / HalfTheWorld would.
    return LaneDistance(sim, port, maker).value_or(straight * (LanePriceDiv / HalfTheWorld));
}

float NearestMakerDistance(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    float least = NoMakerDist;
    for (const PortData& maker : sim.ports) {
        if (IsMaker(sim, maker, good)) {
            least = std::min(least, WeightedDistance(sim, port, maker));
        }
    }
    return least;
}

// 1 at the distance that gives the curve's full multiplier.
float Remoteness(float distance, int curve) {
    if (LanePrice == PriceDistance::Straight) {
        return std::min(distance / HalfTheWorld, 1.0f);
    }
    const float full = LanePriceDivC ? (*LanePriceDivC)[curve] : LanePriceDiv;
    // The mask is read by curve index: a mask of 4 lifts the cap for curve 2 alone. At twice the
    // full distance that curve gets 2, the others stay at 1.
    return std::min(distance / full, (NoCapMask >> curve & 1) != 0 ? NoCapMax : 1.0f);
}

float LocalDemand(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const Listing& listing = sim.tables->Of(port, good);
    // With LevelAssort on, a good that the port both wants and sells earns no wanter's markup.
    // Wanting is tested before making, the reverse of the order in Equil.
    if (listing.wanted && !(LevelAssort && listing.sells)) {
        return WanterMul[good.tier];
    }
    return IsMaker(sim, port, good) ? MakerMul[good.tier] : 1;
}

}  // namespace

bool WorldWaitsForLanes(const WorldSim& sim) {
    return LanePrice != PriceDistance::Straight && !sim.chart->lanes.Ready();
}

// A common good at half the full distance, with GeoClasses off, gets 0.9 + 2 * 0.5 = 1.9; a port
// that wants it at tier 0 multiplies that by 1.1, giving 2.09.
float BaseMul(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const int curveIndex = GeoClasses ? PriceClass(sim, good) : good.kind;
    const GeoCurve& curve = GeoClasses ? GeoByClass[curveIndex] : GeoByKind[curveIndex];
    const float remoteness = Remoteness(NearestMakerDistance(sim, port, good), curveIndex);
    const float multiplier = curve.lo + (curve.hi - curve.lo) * std::pow(remoteness, curve.pow);
    return multiplier * LocalDemand(sim, port, good);
}

int PriceClass(const WorldSim& sim, const GoodDef& good) {
    if (good.kind == GoodDef::Rare) {
        return 3;
    }
    if (good.kind == GoodDef::Unique) {
        return good.ports && good.ports->size() == 1 ? 5 : 4;
    }
    if (!good.ports && !good.regions) {
        return 0;
    }
    return sim.tables->Of(good).sources.size() < 2 ? 2 : 1;
}

float MakerDist(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return IsMaker(sim, port, good) ? 0 : std::min(ProducerDist(sim, port, good), HalfTheWorld);
}

float MakerDays(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return std::min(MaxMakerDays, ProducerDist(sim, port, good) * DetourFactor / UnitsPerSeaDay);
}

float DistMul(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    if (DistAlpha[good.kind] == 0) {
        return 1;
    }
    // With a DistAlpha of 0.5, a rare good made 4500 units away pays for the 3000 beyond its free
    // 1500, so the multiplier is 1 + 1.5 = 2.5. The cap on the surcharge keeps it from passing 11.
    const float beyondFree = std::max(0.0f, MakerDist(sim, port, good) - DistFree[good.kind]);
    return 1 + std::min(MaxSurcharge, DistAlpha[good.kind] * beyondFree / 1000);
}

}  // namespace Korvane
