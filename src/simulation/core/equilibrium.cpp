/*
 * Works out the stock toward which a port's goods are measured: a target by port size, times
 * factors for making, wanting and origin, times a volume for the kind of good. Equilibria keeps
 * the results for a port until a setting or, with DemandVol on, the day changes. For rare and
 * unique goods the volume can instead be scaled to ship holds through StockAnchor, and LvF and
 * UnitsPerLevel translate between stock levels and units.
 */
#include "simulation/core/equilibrium.h"

#include "model/ship_classes.h"
#include "simulation/core/assortment.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/port_size.h"
#include "simulation/core/tastes.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Korvane {

namespace {

// By the good's tier.
constexpr std::array<float, 3> MakerStock = {1.6f, 1.9f, 2.5f};
constexpr std::array<float, 3> WanterStock = {0.55f, 0.4f, 0.25f};

// Of a good from overseas, in the heart of Europe.
constexpr float ExoticStock = 0.6f;

constexpr std::size_t AnchorShips = 5;

float LargestHolds() {
    std::vector<int> holds;
    for (const ShipClass& shipClass : Eco::Ships()) {
        if (!shipClass.unique && shipClass.variant != "p" && shipClass.variant != "w") {
            holds.push_back(shipClass.hold);
        }
    }
    std::ranges::stable_sort(holds, std::greater());
    // Expects at least five ordinary ship classes; with fewer, resize would fill up with holds of
    // 0 and lower the anchor.
    holds.resize(AnchorShips);
    return static_cast<float>(std::accumulate(holds.begin(), holds.end(), 0));
}

float Volume(const GoodDef& good) {
    if (good.kind == GoodDef::Common) {
        return VolScale[good.kind] * CommonStockMul;
    }
    // StepStock takes precedence over FleetStock when both are on; common goods heed neither.
    if (StepStock) {
        return VolStep(good.kind);
    }
    return FleetStock ? VolFleet(good.kind) : VolScale[good.kind] * RareStockMul;
}

}  // namespace

float Target(const PortData& port) {
    return BySize(port, 700.0f, 320.0f, 120.0f);
}

float Equil(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    const Listing& listing = sim.tables->Of(port, good);
    float factor = 1;
    // Making outranks wanting. At a volume of 1 and tier 0, a port with a target of 700 holds 1120
    // as a maker and 385 as a wanter, or 231 if the good is also exotic there.
    if (listing.makes) {
        factor = MakerStock[good.tier];
    } else if (listing.wanted && !(LevelAssort && listing.sells)) {
        factor = WanterStock[good.tier];
    }
    if (sim.tables->Of(port).coreEurope && !sim.tables->Of(good).european) {
        factor *= ExoticStock;
    }
    if (DemandVol > 0 && !listing.makes) {
        factor *= DemandVolMul(sim, port, good);
    }
    return factor * Target(port) * Volume(good);
}

const PerGood<float>& Equilibria(const WorldSim& sim, const PortData& port) {
    // The day is left at 0 while DemandVol is off, which spares a daily rebuild. Any further
    // switch that Equil comes to read must join these terms, or old values would linger.
    const EquilibriumTerms terms{StepStock,   FleetStock,
                                 LevelAssort, AnchorOverride,
                                 DemandVol,   DemandVol > 0 ? TruncToInt(Days(sim)) : 0};
    PortTables& tables = sim.tables->Of(port);
    if (tables.equilibriaFor != terms) {
        tables.equilibriaFor = terms;
        for (const GoodDef& good : Eco::Goods()) {
            tables.equilibria[good] = Equil(sim, port, good);
        }
    }
    return tables.equilibria;
}

bool IsStepGood(const GoodDef& good) {
    return StepStock && good.kind != GoodDef::Common;
}

float LvF(float level) {
    constexpr float Tolerance = 0.0001f;  // so that a level a hair short of whole counts as whole
    // The half is there even at level 0, so MaxBuy still grants something of a step good at its
    // lowest level.
    return std::floor(std::clamp(level, 0.0f, FullStepLevel) + Tolerance) * StepUnitFrac + 0.5f;
}

float UnitsPerLevel(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return std::max(1.0f, Equil(sim, port, good)) * StepUnitFrac;
}

float StockAnchor() {
    static const float anchorUnits = LargestHolds() / 2;
    return AnchorOverride > 0 ? AnchorOverride : anchorUnits;
}

float VolFleet(int kind) {
    if (kind == GoodDef::Unique) {
        // A tier 2 unique good at a maker with a target of 700 gets 700 * 2.5 / 612.5 anchors of
        // stock; the share of 0.35 that MaxBuy applies brings that to exactly one anchor.
        return StockAnchor() / 612.5f;
    }
    return kind == GoodDef::Rare ? 2 * StockAnchor() / 731.5f : 1;
}

float VolStep(int kind) {
    constexpr float TopLevelStock = 1.2f;
    if (kind == GoodDef::Unique) {
        return StockAnchor() / TopLevelStock * UniqueStockMul / 1750;
    }
    return kind == GoodDef::Rare ? StockAnchor() / TopLevelStock * 2 / 1330 : 1;
}

}  // namespace Korvane
