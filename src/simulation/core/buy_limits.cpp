/*
 * Decides how many units a captain may buy and how many a trading bot should expect. MaxBuy starts
 * from the port's stock, size and regard for the captain, then subtracts what LogBuy remembers of
 * that captain's own purchases. PlanBuy lowers this limit for free bots to an estimate that
 * AvailRecord learns from their purchases. The purchase memory lives with the captain, the
 * estimate with the port, and both fade with time.
 */
#include "simulation/core/buy_limits.h"

#include "model/access.h"
#include "simulation/core/assortment.h"
#include "simulation/core/equilibrium.h"
#include "simulation/core/port_size.h"
#include "simulation/core/prices.h"
#include "simulation/core/restock.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

namespace {

constexpr int Unlimited = 100'000;
constexpr float RepeatShare = 0.25f;  // of the limit, left to a captain who has just bought it all

constexpr float AvailWin = 8;     // purchases that the estimate averages over
constexpr float AvailDef = 0.1f;  // of the equilibrium, expected where nobody has bought

std::string BuyLogKey(const PortData& port, const GoodDef& good) {
    return port.id + "|" + good.id;
}

// The part of the captain's earlier purchases that the port has not yet restocked.
float RecentUnits(const WorldSim& sim, const Captain& buyer, const std::string& key) {
    // The memory fades evenly: 40 units bought half of RestockDays ago still count as 20, and
    // after the full time as none.
    const Purchase last = ValueOr(buyer.buyLog, key);
    return last.units * Clamp01(1 - static_cast<float>(Days(sim) - last.day) / RestockDays);
}

float AvailDefault(const WorldSim& sim, const PortData& port, const GoodDef& good) {
    return Equil(sim, port, good) * AvailDef;
}

}  // namespace

float Share(const GoodDef& good) {
    return std::array{0.8f, 0.55f, 0.35f}[good.tier];
}

int MaxBuy(WorldSim& sim, const Captain& buyer, const PortData& port, const GoodDef& good) {
    // A free bot's tier must reach the kind of the good, so one at tier 0 gets no rare or unique
    // goods.
    if (!Sells(sim, port, good) || !IsOpen(sim, port, good) ||
        (IsFreeBot(buyer) && buyer.botTier < static_cast<float>(good.kind))) {
        return 0;
    }
    if (CommonFlat && good.kind == GoodDef::Common) {
        return Unlimited;
    }
    const PortState& state = State(sim, port);
    const float size = BySize(port, 1.0f, 0.85f, 0.65f);
    const float standing = Access::StockMul(buyer.Rep(port.culture));
    const float equilibrium = Equil(sim, port, good);
    // Step goods are limited by their level, not by raw stock, and earlier purchases are not
    // subtracted here.
    if (IsStepGood(good)) {
        return FloorToInt(size * equilibrium * LvF(state.lv[good]) * standing);
    }
    // With an equilibrium of 400 and 20 in stock, 100 units count. At full size, a share of 0.8
    // and a standing of 1 the limit is 80; a captain who has just bought 80 is still allowed a
    // quarter, 20.
    const float stock = Max(state.stock[good], StockFloor * equilibrium);
    const float limit = size * stock * Share(good) * standing;
    const float recent = RecentUnits(sim, buyer, BuyLogKey(port, good));
    return FloorToInt(Max(RepeatShare * limit, limit - recent));
}

int PlanBuy(WorldSim& sim, const Captain& buyer, const PortData& port, const GoodDef& good) {
    const int limit = MaxBuy(sim, buyer, port, good);
    if (!AvailStat || limit < 1 || !IsFreeBot(buyer)) {
        return limit;
    }
    const float expected = Min(AvailOf(sim, port, good), State(sim, port).stock[good]);
    return Clamp(FloorToInt(expected), 0, limit);
}

void LogBuy(const WorldSim& sim, Captain& buyer, const PortData& port, const GoodDef& good,
            int units) {
    const std::string key = BuyLogKey(port, good);
    // What is left of the old purchase joins the new one and fades afresh from today: 40 units
    // half faded plus 10 new ones are stored as 30. It must be read before the entry is
    // overwritten.
    const float remembered = RecentUnits(sim, buyer, key) + static_cast<float>(units);
    buyer.buyLog[key] = {remembered, Days(sim)};
}

float AvailOf(WorldSim& sim, const PortData& port, const GoodDef& good) {
    const float usual = AvailDefault(sim, port, good);
    const std::optional<Availability>& record = State(sim, port).availSt[good];
    if (!record) {
        return usual;
    }
    // The estimate drifts back to the usual amount; with AvailDecay at 1, half of the difference
    // is gone after one day.
    const double weight = AvailDecay > 0 ? std::exp2(-(Days(sim) - record->day) / AvailDecay) : 1;
    return usual + static_cast<float>(weight) * (record->estimate - usual);
}

void AvailRecord(WorldSim& sim, const Captain& buyer, const PortData& port, const GoodDef& good,
                 int units) {
    if (IsFreeBot(buyer)) {
        const float before = AvailOf(sim, port, good);
        // Each purchase moves the faded estimate an eighth of the way: from 40, a purchase of 80
        // leads to 45.
        const float estimate = before + (static_cast<float>(units) - before) / AvailWin;
        State(sim, port).availSt[good] = Availability{estimate, Days(sim)};
    }
}

}  // namespace Korvane
