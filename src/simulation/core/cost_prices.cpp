/*
 * Derives a base multiplier from the cost of bringing a good to port. A maker charges a third of
 * the catalogue price; elsewhere NewBaseMul takes the trip from GetPair, adds the cost of its days
 * at sea and raises the sum by the insecurity of the regions passed. Without such a trip it falls
 * back on BaseMul. Trips are kept in the port's tables, but zone states are read each time, so
 * RefreshPrices picks up a change in security without searching for makers again.
 */
#include "simulation/core/cost_prices.h"

#include "simulation/core/assortment.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr float ProdFrac = 1.0f / 3;  // of the catalogue price, at the maker
constexpr float KDay = 0.01f;         // long trips cost more for each day
constexpr float MinTripDays = 0.5f;
constexpr float TaxGross = 1;

constexpr float RhoCheap = 0.015f;
constexpr float RhoDear = 0.018f;
constexpr float RhoRare = 0.02f;
constexpr float RhoUnique = 0.03f;

constexpr std::array<float, 4> ZoneCoef = {0.1f, 0.2f, 0.3f, 0.4f};  // by ZoneState
constexpr float ZoneCap = 0.6f;

// The variant: gold and a share of the good's worth for each day at sea, and a tax at both ends.
constexpr float FixedDay = 0.9f;
constexpr float PctCommon = 0.00667f;
constexpr float PctRare = 0.008f;
constexpr float PctUnique = 0.012f;
constexpr float PriceTax = 0.2f;

std::pair<float, float> CommonPriceRange() {
    std::vector<float> prices;
    for (const GoodDef& good : Eco::Goods()) {
        if (good.kind == GoodDef::Common) {
            prices.push_back(good.price);
        }
    }
    const auto [least, greatest] = std::ranges::minmax(prices);
    // Keeps the range at least 1 wide, so that equal prices do not leave InverseLerp an empty
    // span. The catalogue must hold at least one common good.
    return {least, std::max(greatest, least + 1)};
}

// `cheap` for the cheapest common good, rising evenly to `dear` for the dearest.
float ByDearness(const GoodDef& good, float cheap, float dear) {
    // Worked out once, at the first call, so the catalogue has to be complete by then.
    static const std::pair<float, float> range = CommonPriceRange();
    const auto [pMinC, pMaxC] = range;
    return Lerp(cheap, dear, InverseLerp(pMinC, pMaxC, good.price));
}

std::optional<PairInfo> FindPair(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const PortData* maker = nullptr;
    float distance = NoMakerDist;
    for (const PortData& other : sim.ports) {
        // The port itself and makers where the good is banned are no source of a trip, whereas the
        // search behind BaseMul counts both.
        if (&other == &port || !IsMaker(sim, other, good) || sim.tables->Of(other, good).banned) {
            continue;
        }
        if (const float km = SailingKm(sim, other, port); km < distance) {
            distance = km;
            maker = &other;
        }
    }
    if (!maker) {
        return std::nullopt;
    }

    PairInfo pair{std::max(MinTripDays, distance / UnitsPerSeaDay), {}};
    if (const LanePrices& lanes = EnsureLanePrice(sim); lanes.Built()) {
        for (const PortData* passed : lanes.RegionsAlong(*maker, port)) {
            pair.regs.push_back(passed->region);
        }
    } else {
        // Until lanes are built, only the two end regions count, and just once when they are the
        // same.
        pair.regs.push_back(maker->region);
        if (port.region != maker->region) {
            pair.regs.push_back(port.region);
        }
    }
    return pair;
}

float SecurityFactor(const WorldSim& sim, const PairInfo& pair) {
    float surcharge = 0;
    for (const std::string_view region : pair.regs) {
        surcharge += ZoneCoefOf(sim, region);
    }
    // Regions with 0.1, 0.2 and 0.4 add up to 0.7, which is capped, so the factor is 1.6.
    return std::min(surcharge, ZoneCap) + 1;
}

float FixedCostMul(const GoodDef& good, float days, float security) {
    const float cost = good.price * ProdFrac;
    const float dayShare = std::array{PctCommon, PctRare, PctUnique}[good.kind];
    const float markUp = CostModel::BuyMul > 0 ? CostModel::BuyMul : 1 + PriceTax;
    // Dividing by 1 - PriceTax raises the price enough to cover the tax on the sale itself. A
    // common good of price 300 after 10 days: cost 100, sea days 15.67, purchase with tax 120, so
    // 135.67 / 0.8 = 169.6, or about 0.57 of the catalogue price.
    const float landed = ((cost * dayShare + FixedDay) * days + cost * markUp) / (1 - PriceTax);
    return landed / good.price * security * (CostModel::PriceMul > 0 ? CostModel::PriceMul : 1);
}

}  // namespace

float NewBaseMul(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    if (IsMaker(sim, port, good)) {
        return ProdFrac;
    }
    const PairInfo* pair = GetPair(sim, port, good);
    if (!pair) {
        return BaseMul(sim, port, good);
    }
    const float days = pair->days;
    const float security = SecurityFactor(sim, *pair);
    if (NewPrice2) {
        return FixedCostMul(good, days, security);
    }
    // The day cost grows faster than the trip: a rare good after 10 days has 0.02 * 10 * 1.1 =
    // 0.22, and 1.22 / 3 gives about 0.41 before security.
    return MulOf(good) * ((RhoOf(good) * days * (KDay * days + 1) + 1) * ProdFrac * security);
}

const PairInfo* GetPair(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    PortTables& tables = sim.tables->Of(port);
    std::optional<PairInfo>& pair = tables.pairInfo[good];
    // A separate flag marks the search as done, so that a good without a maker elsewhere is not
    // searched for again at each call. The pointer returned leads into the port's tables.
    if (!tables.pairKnown[good]) {
        pair = FindPair(sim, port, good);
        tables.pairKnown[good] = true;
    }
    return pair ? &*pair : nullptr;
}

float MulOf(const GoodDef& good) {
    const bool blended = good.kind == GoodDef::Common && CostModel::MCheap > 0;
    return blended ? ByDearness(good, CostModel::MCheap, CostModel::MDear) : TaxGross;
}

float RhoOf(const GoodDef& good) {
    if (good.kind == GoodDef::Common) {
        return ByDearness(good, RhoCheap, RhoDear);
    }
    return good.kind == GoodDef::Rare ? RhoRare : RhoUnique;
}

float ZoneCoefOf(const WorldSim& sim, std::string_view region) {
    // The state serves as the index, so ZoneCoef must keep the order of ZoneState.
    return ZoneCoef[static_cast<int>(sim.zones.StateOf(region))];
}

void RefreshPrices(WorldSim& sim) {
    for (PortState& state : sim.states) {
        for (const GoodDef& good : Eco::Goods()) {
            const float multiplier = NewBaseMul(sim, *state.port, good);
            if (state.bm[good] > 0) {
                // Taste moves by the same ratio as the base: at a taste of 1.2 over a base of 1, a
                // new base of 1.5 makes it 1.8. A base of 0 has no ratio, so taste is then left
                // alone.
                state.taste[good] = state.taste[good] * multiplier / state.bm[good];
            }
            state.bm[good] = multiplier;
        }
    }
}

}  // namespace Korvane
