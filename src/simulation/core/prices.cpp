/*
 * Computes mid prices as a product of factors: base, season, stock, distance, need and taste.
 * PriceRaw gives one port's price, and PriceAt averages it with the twin port's where there is
 * one. TrendOf follows that price with two moving averages, which PriceTrend turns into an arrow.
 * While a PriceHold lives, PriceAt and TrendOf answer from a snapshot in sim.heldPrices for the
 * ports it covers.
 */
#include "simulation/core/prices.h"

#include "core/maths.h"
#include "simulation/core/assortment.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/needs.h"
#include "simulation/core/tastes.h"
#include "simulation/core/world_sim.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Korvane {

namespace {

constexpr double DaysPerYear = 365;
constexpr double FirstDayOfYear = 60;  // economy day 0 is the first of March

// Stock moves the price only between these multiples of the equilibrium.
constexpr float LeastStockRatio = 0.1f;
constexpr float GreatestStockRatio = 4;

constexpr double TrendStepsPerDay = 30;
constexpr double MaxTrendSteps = 20;
constexpr float ArrowFrom = 0.03f;

// Urgent needs raise the price by half, others by a quarter. With LevelAssort on, a port that
// sells the good itself pays no extra for it.
float NeedMul(const WorldSim& sim, const GoodDef& good, const PortState& state) {
    const PortNeed* need = NeedAt(sim, state, good);
    if (!need || (LevelAssort && Sells(sim, *state.port, good))) {
        return 1;
    }
    return need->urgent ? 1.5f : 1.25f;
}

// The factor is the stock ratio raised to minus the elasticity: 1 at equilibrium, less when the
// port is full. With elasticity 0.5, four times the equilibrium halves the price, within the
// good's own limits.
float StockFactor(const GoodDef& good, float stockRatio) {
    float elasticity = good.elast;
    float least = good.lo;
    float greatest = good.hi;
    if (good.kind == GoodDef::Common) {
        elasticity *= CommonElastMul;
        if (CommonFloor > 0) {
            // Such that the fullest market just reaches the floor.
            elasticity = std::log(1 / CommonFloor) / std::log(GreatestStockRatio);
            least = CommonFloor;
        }
        if (CommonCeil > 0) {
            greatest = CommonCeil;
        }
    }
    const float ratio = std::clamp(stockRatio, LeastStockRatio, GreatestStockRatio);
    const float factor = std::pow(ratio, -elasticity);
    // Unlike std::clamp, this stays defined when the floor lies above the ceiling, which two
    // separate settings allow.
    return factor < least ? least : std::min(factor, greatest);
}

PriceFactors FactorsOf(const WorldSim& sim, const GoodDef& good, const PortState& state) {
    const PortData& port = *state.port;
    // In the order in which the price has always read them.
    return {.equilibrium = Equil(sim, port, good),
            .base = good.price * state.taste[good],
            .season = Season(sim, good, port),
            .distance = DistMul(sim, port, good),
            .need = NeedMul(sim, good, state),
            .taste = Taste ? TasteMul(sim, port, good) : 1};
}

// Live and held prices both come through here, so they multiply in the same order and round alike.
// The equilibrium is a divisor and must not be 0.
float PriceWith(const PriceFactors& factors, const GoodDef& good, float stock) {
    const float stockFactor = StockFactor(good, stock / factors.equilibrium);
    const float local = factors.base * stockFactor * factors.season;
    const float price = factors.distance * (factors.need * local);
    return Taste ? price * factors.taste : price;
}

bool Flat(const GoodDef& good) {
    return CommonFlat && good.kind == GoodDef::Common;
}

float PriceOfStock(const WorldSim& sim, const GoodDef& good, const PortState& state, float stock) {
    // Flat goods are priced as if stocked at equilibrium, where the ratio is 1 and stock has no
    // effect.
    return PriceRaw(sim, good, state, Flat(good) ? Equil(sim, *state.port, good) : stock);
}

float PriceOfLevel(const WorldSim& sim, const GoodDef& good, const PortState& state, float level) {
    return PriceRaw(sim, good, state, Equil(sim, *state.port, good) * LvF(level));
}

// May create the twin's state, which is why callers need a mutable world.
const PortState* TwinState(WorldSim& sim, const PortState& state) {
    const PortData* twin = TwinPort(sim, *state.port);
    return twin ? &State(sim, *twin) : nullptr;
}

void Approach(float& average, float price, double keptPerStep, double steps) {
    average += static_cast<float>(1 - std::pow(keptPerStep, steps)) * (price - average);
}

// Null means that the price must be worked out live: either no hold is active or it does not cover
// this port.
const HeldMarket* Held(const WorldSim& sim, const PortState& state) {
    if (sim.heldPrices.empty()) {
        return nullptr;
    }
    const std::optional<HeldMarket>& held = sim.heldPrices[state.port->index];
    return held ? &*held : nullptr;
}

}  // namespace

float YearWave(const WorldSim& sim, const PortData& port, int peak) {
    const double day = std::fmod(Days(sim) + FirstDayOfYear, DaysPerYear);
    // Half a year for southern ports; latitude 0 counts as north.
    const double shift = port.lat < 0 ? DaysPerYear / 2 : 0;
    return static_cast<float>(std::cos((day - peak - shift) * TwoPiDouble / DaysPerYear));
}

// An amplitude of 0.2 swings the price between 0.8 and 1.2 times; goods without one skip the wave.
float Season(const WorldSim& sim, const GoodDef& good, const PortData& port) {
    return good.amp > 0 ? 1 + good.amp * YearWave(sim, port, good.peak) : 1;
}

float PriceRaw(const WorldSim& sim, const GoodDef& good, const PortState& state, float stock) {
    return PriceWith(FactorsOf(sim, good, state), good, stock);
}

// For step goods `stock` is ignored and the state's level decides. The twin always enters at its
// own present stock, so a hypothetical stock moves only half of the average.
float PriceAt(WorldSim& sim, const GoodDef& good, const PortState& state, float stock) {
    if (const HeldMarket* held = Held(sim, state)) {
        // The held mid price belongs to the stock at the start of the hold, so it does not follow
        // stock changes made during it.
        if (IsStepGood(good) || stock == state.stock[good]) return held->mid[good];
        const PriceFactors& factors = held->factors[good];
        const float own = PriceWith(factors, good, Flat(good) ? factors.equilibrium : stock);
        return held->twinned ? (own + held->twin[good]) * 0.5f : own;
    }
    if (IsStepGood(good)) {
        return PriceAtLv(sim, good, state, state.lv[good]);
    }
    const float own = PriceOfStock(sim, good, state, stock);
    const PortState* twin = TwinState(sim, state);
    return twin ? (own + PriceOfStock(sim, good, *twin, twin->stock[good])) * 0.5f : own;
}

// Works from live state even during a hold.
float PriceAtLv(WorldSim& sim, const GoodDef& good, const PortState& state, float level) {
    const float own = PriceOfLevel(sim, good, state, level);
    const PortState* twin = TwinState(sim, state);
    return twin ? (own + PriceOfLevel(sim, good, *twin, twin->lv[good])) * 0.5f : own;
}

float Price(WorldSim& sim, const PortData& port, const GoodDef& good) {
    const PortState& state = State(sim, port);
    return PriceAt(sim, good, state, state.stock[good]);
}

float TrendOf(WorldSim& sim, const GoodDef& good, PortState& state) {
    if (const HeldMarket* held = Held(sim, state)) {
        return held->trend[good];
    }
    const float price = PriceAt(sim, good, state, state.stock[good]);
    std::optional<TrendSt>& trend = state.trendSt[good];
    // The first call only seeds both averages, so no trend shows yet.
    if (!trend) {
        trend = TrendSt{price, price, sim.econNow};
        return 0;
    }
    const double elapsed = sim.econNow - trend->t;
    // Calls within a thirtieth of a day leave the averages alone, so frequent asking does not
    // speed them up. After a long gap at most 20 steps are applied.
    if (elapsed >= 1 / TrendStepsPerDay) {
        const double steps = std::min(MaxTrendSteps, elapsed * TrendStepsPerDay);
        Approach(trend->fast, price, 0.7, steps);
        Approach(trend->slow, price, 0.95, steps);
        trend->t = sim.econNow;
    }
    // From a steady 100, a price of 110 gives averages of 103 and 100.5 after one step, a trend of
    // about 0.025; after two steps it is about 0.041 and passes ArrowFrom. The test avoids
    // dividing by a slow average near 0.
    return trend->slow > 0.01f ? (trend->fast - trend->slow) / trend->slow : 0;
}

int PriceTrend(WorldSim& sim, const PortData& port, const GoodDef& good) {
    if (sim.online) {
        const QuotedGood* quoted = sim.quote.Find(port.id, good.id);
        return quoted ? quoted->trend : 0;
    }
    // Must come before TrendOf, which indexes tables by the good's number.
    if (!IsMarketGood(&good)) {
        return 0;
    }
    const float trend = TrendOf(sim, good, State(sim, port));
    return (trend > ArrowFrom) - (trend < -ArrowFrom);
}

// Takes the snapshot for the listed ports. Holds cannot be nested, because the destructor clears
// the whole table.
PriceHold::PriceHold(WorldSim& world, const std::vector<const PortData*>& ports) : sim(world) {
    assert(sim.heldPrices.empty());
    // Filled aside and moved in at the end: while sim.heldPrices is still empty, PriceAt and
    // TrendOf below compute live values instead of reading a half-built snapshot.
    HeldPrices held(sim.ports.size());
    for (const PortData* port : ports) {
        std::optional<HeldMarket>& market = held[port->index];
        // A port listed twice is captured once.
        if (market) {
            continue;
        }
        PortState& state = State(sim, *port);
        market.emplace();
        for (const GoodDef& good : Eco::Goods()) {
            market->mid[good] = PriceAt(sim, good, state, state.stock[good]);
            // Moves the averages once if they are due; during the hold the trend then stays fixed.
            market->trend[good] = TrendOf(sim, good, state);
        }
        const PortState* twin = TwinState(sim, state);
        market->twinned = twin != nullptr;
        for (const GoodDef& good : Eco::Goods()) {
            market->factors[good] = FactorsOf(sim, good, state);
            if (twin) market->twin[good] = PriceOfStock(sim, good, *twin, twin->stock[good]);
        }
    }
    sim.heldPrices = std::move(held);
}

PriceHold::~PriceHold() {
    sim.heldPrices.clear();
}

}  // namespace Korvane
