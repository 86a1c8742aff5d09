/*
 * Scores every pairing of a reachable port with a good that the trader could load here, and
 * returns them best first. ScoreVoyages builds a Scorer for the one call. It finds the loads once,
 * then for each port checks the leg and its provisions, drops loads that a cheap bound shows to be
 * hopeless, and gives the rest a full estimate. The best scores so far are kept along the way,
 * since the bound is measured against them. A score is profit per day, blurred by the trader's
 * skill at haggling.
 */
#include "simulation/shipping/voyage_scoring.h"

#include "model/capacities.h"
#include "simulation/core/assortment.h"
#include "simulation/core/base_prices.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/pace.h"
#include "simulation/core/prices.h"
#include "simulation/core/supply_traders.h"
#include "simulation/core/taxes.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_estimate.h"

#include <queue>

namespace Korvane {

namespace {

// The quick bound skips what cannot rank among this many.
constexpr std::size_t Contenders = 24;

// The largest lot of a good that the trader could take from here, wherever he is bound.
struct Load {
    const GoodDef& good;
    int qty;
};

// One destination with the sea days and the full cost of getting there, shared by all the loads
// considered for it.
struct Leg {
    const PortData& to;
    float days;
    float costs;
};

// Holds references to the world, the trader and the port, so it must not outlive the call that
// made it.
class Scorer {
public:
    Scorer(WorldSim& world, const Captain& captain, const PortData& port)
        : sim(world),
          trader(captain),
          here(port),
          legs(world, captain, port),
          noise(captain.IsCaravan() || SkillGrades ? 0 : HaggleNoise(captain)) {}

    std::vector<VoyageChoice> ScoreAll(const AdviceTerms& advice);

private:
    std::vector<Load> Loads() const;
    bool IsCandidate(const PortData& to, const AdviceTerms& advice) const;
    std::optional<Leg> LegTo(const PortData& to) const;
    bool CannotContend(const Leg& leg, const Load& load) const;
    float Score(const Leg& leg, const Load& load);
    float AllowForTrends(const Leg& leg, const Load& load, float& profit);
    void HoldScore(float score);

    WorldSim& sim;
    const Captain& trader;
    const PortData& here;
    const Legs legs;
    const float noise;
    // The lowest is on top because that is the score a newcomer has to beat, and the one to drop
    // when the list is too long.
    std::priority_queue<float, std::vector<float>, std::greater<>> bestScores;  // lowest on top
};

// Room is what cargo already aboard leaves free. Lots under SmallestLot are dropped, whether it is
// the supply, the hold or the purse that limits them.
std::vector<Load> Scorer::Loads() const {
    std::vector<Load> loads;
    const int room = Hold(trader) - trader.CargoUsed();
    for (const GoodDef& good : Eco::Goods()) {
        const int onOffer = Min(room, PlanBuy(sim, trader, here, good));
        if (onOffer < SmallestLot) continue;
        const int qty = Min(onOffer, Affordable(sim, trader, here, good));
        if (qty >= SmallestLot) loads.push_back({good, qty});
    }
    return loads;
}

bool Scorer::IsCandidate(const PortData& to, const AdviceTerms& advice) const {
    // A recalled fleet may head nowhere but home. Without a home port the recall is no limit here.
    if (trader.recall && !trader.homePort.empty() && to.id != trader.homePort) return false;
    // A LegCap of zero or less means no cap. Legs that the advisor has refused are left out before
    // any scoring is spent on them.
    return legs.InRange(to) && legs.MayTradeTo(to) && (LegCap <= 0 || legs.Length(to) <= LegCap) &&
           !sim.shipping->seaNo.contains(advice.KeyOf(here, to));
}

// None when the provisions would not last.
std::optional<Leg> Scorer::LegTo(const PortData& to) const {
    float days = legs.Days(to);
    const float length = legs.Length(to);
    // Long legs count as longer than they are. With FarK at 0.5, a leg of twice FarStart takes 1.5
    // times its days. This comes before the provisions and costs are worked out, so it affects
    // both.
    if (FarK > 0 && length > FarStart) days *= 1 + FarK * (length - FarStart) / FarStart;
    const bool provisioned = legs.Provisioned(days);
    if (Led(trader)) {
        const int ring = RegLevel(to.region);
        // Counted before the early return, so that the ledger has both the legs tried and those
        // cut for provisions.
        sim.ledgers.LedProvAll[LedT(trader)][ring] += 1;
        sim.ledgers.LedProvCut[LedT(trader)][ring] += provisioned ? 0 : 1;
    }
    if (!provisioned) return std::nullopt;
    return Leg{to, days, legs.Costs(to, days)};
}

// Even at today's prices for every unit, and with the luckiest blur.
bool Scorer::CannotContend(const Leg& leg, const Load& load) const {
    // The bound applies to common goods under TaxModel, and not until 24 scores are held; before
    // that, anything may still rank. A load skipped here draws no random number, so QuickBound can
    // change the draws that follow.
    if (!QuickBound || !TaxModel || load.good.kind != GoodDef::Common ||
        bestScores.size() < Contenders) {
        return false;
    }
    const float sellValue = TaxedSellValue(sim, trader, leg.to, load.good);
    const float margin = sellValue - TaxedBuyValue(sim, trader, here, load.good);
    const float profit = margin * static_cast<float>(load.qty) - leg.costs +
                         SupplyBonus(sim, trader, leg.to, load.good, load.qty);
    // For a loss the luckiest blur is the smallest one: with a noise of 0.45, a profit of 100 a
    // day may look like 145, and a loss of 100 like 55.
    const float luck = profit > 0 ? 1 + noise : 1 - noise;
    return profit / (leg.days + ScoreDwell) * luck <= bestScores.top();
}

// Takes the expected fall in price off the profit, and returns the weight for a positive score.
float Scorer::AllowForTrends(const Leg& leg, const Load& load, float& profit) {
    const GoodDef& good = load.good;
    // The trends are projected over a fifth of the voyage's game days, held between 0.5 and 6.
    const float horizon = Clamp(leg.days * SeaDaysPerGameDay / 5, 0.5f, 6);
    const float riseHere = Max(TrendOf(sim, good, State(sim, here)), 0);
    const float fallThere = Max(-TrendOf(sim, good, State(sim, leg.to)), 0);
    const float revenue = SellBase(sim, leg.to, good) * static_cast<float>(load.qty) *
                          (1 - TaxFor(sim, trader, leg.to)) * Price(sim, leg.to, good);
    // However steep the fall, at most half of the revenue is written off.
    profit -= revenue * Min(fallThere * TrendProj * horizon, 0.5f);

    // Rising prices here, falling prices there and distance from the makers each lower the weight.
    // If the trend term comes to 0.2 and the distance term to 0.5, the weight is 1 / (1.2 * 1.5),
    // about 0.56.
    const float weight = 1 / ((1 + (riseHere + fallThere) * horizon * TrendK) *
                              (1 + MakerDays(sim, here, good) * RemoteK / 10));
    ++sim.shipping->stats.TrendCalls;
    if (weight < 0.9f) ++sim.shipping->stats.TrendPenal;
    return weight;
}

float Scorer::Score(const Leg& leg, const Load& load) {
    float profit = Estimate(sim, here, leg.to, load.good, load.qty, &trader) - leg.costs;
    profit += SupplyBonus(sim, trader, leg.to, load.good, load.qty);
    // This call also lowers profit through its reference, so it has to come before the score is
    // worked out.
    const float weight = TrendOn ? AllowForTrends(leg, load, profit) : 1;
    const float blur = 1 + noise * (2 * sim.rnd.NextFloat() - 1);
    // A profit of 900 on a leg of 8 days, with a ScoreDwell of 2, scores 90 before the blur. The
    // dwell keeps very short legs from being overrated.
    const float score = profit / (leg.days + ScoreDwell) * blur;
    // The weight is kept off losses, because a factor below 1 would make them look better.
    return score > 0 ? score * weight : score;
}

void Scorer::HoldScore(float score) {
    bestScores.push(score);
    if (bestScores.size() > Contenders) bestScores.pop();
}

std::vector<VoyageChoice> Scorer::ScoreAll(const AdviceTerms& advice) {
    std::vector<VoyageChoice> scored;
    // The loads do not depend on the destination, so they are found once for all ports.
    const std::vector<Load> loads = Loads();
    for (const PortData& to : sim.ports) {
        if (!IsCandidate(to, advice)) continue;
        const std::optional<Leg> leg = LegTo(to);
        if (!leg) continue;
        for (const Load& load : loads) {
            if (SkipSellerDest && Sells(sim, to, load.good)) continue;
            if (CannotContend(*leg, load)) {
                ++sim.shipping->stats.LedSkip;
                continue;
            }
            // The pointers lead to the port and the good themselves, not into loads, so they still
            // hold after this function returns.
            scored.push_back({Score(*leg, load), &to, &load.good, load.qty});
            HoldScore(scored.back().score);
            ++sim.shipping->stats.traffic[to.index].CandPort;
        }
    }
    // Callers rely on this order: OrderForSkill expects the profitable voyages in front. Equal
    // scores keep the order of ports and goods.
    std::ranges::stable_sort(scored, std::greater{}, &VoyageChoice::score);
    return scored;
}

}  // namespace

// The widest relative error in a score: with NoiseMul at 1 it is 0.9 for no skill, 0.45 for a
// skill of 0.5, and none from 1 upward.
float HaggleNoise(const Captain& captain) {
    return NoiseMul * 0.9f * (1 - Clamp01(captain.Sk(Skill::Haggling)));
}

std::vector<VoyageChoice> ScoreVoyages(WorldSim& sim, const Captain& trader, const PortData& here,
                                       const AdviceTerms& advice) {
    return Scorer(sim, trader, here).ScoreAll(advice);
}

}  // namespace Korvane
