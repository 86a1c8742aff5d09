/*
 * Prices round trips between ports and reports their profit per day. Both reports build a
 * RoundTrip from the distance and the wages, then let Consider put the best paying good into its
 * out and back cargoes, and PerDay turns the result into one figure. RouteStudy does this for a
 * single ship between pairs of ports, with one Study for each class, skill and tier, while Bench
 * does it for a fixed fleet with a small purse. A Study works out its lots once, in its
 * constructor, so it does not follow later changes in the markets.
 */
#include "reports/route_study.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/ship_classes.h"
#include "reports/sandbox.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/distance.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/prices.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/upkeep.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_estimate.h"

#include <algorithm>
#include <numeric>

namespace Korvane {
namespace {

// Counted once per round trip, not once per port. It also keeps the days above zero, so that
// PerDay can divide by them.
constexpr float DaysInPort = 0.3f;
constexpr float ShortestLeg = 150;
constexpr int BestPerBand = 5;
constexpr int TopRoutes = 14;
constexpr int HighestBotTier = 2;
// Shares of Skills::MasterLevel. The first is the novice's, from which RouteStudy takes its check
// lines and top routes.
constexpr std::array StudySk{0.05f, 0.7f};
// One label for each result of DistanceBand. Row sizes its bands by this array, so a further band
// there needs a further label here, or Row would index past the end.
constexpr std::array BandLabels{"<1000", "1000-3000", "3000-7000", ">7000"};
// By trade tier: the lowest and the highest kind of good.
constexpr std::pair<int, int> TierKinds[] = {{0, 0}, {0, 1}, {0, 2}, {2, 2}, {1, 1}};
constexpr std::pair<const char*, const char*> CheckRoutes[] = {
    {"venezia", "londres"}, {"alexandria", "amberes"}, {"lisboa", "londres"},
    {"calicut", "lisboa"},  {"aden", "genova"},        {"goa", "amberes"}};

// The defaults stand for an empty hold: a leg on which no good pays keeps "-" and adds nothing to
// the trip.
struct Cargo {
    std::string_view good = "-";
    float value = 0;
};

// Takes the good in place of `best` if that many units of it pay better.
void Consider(WorldSim& sim, const PortData& from, const PortData& to, const GoodDef& good, int qty,
              Cargo& best) {
    if (qty < SmallestLot) return;
    const float value = Estimate(sim, from, to, good, qty, nullptr);
    // The best starts at 0, so a good that loses money is not taken, and on a tie the earlier good
    // stays.
    if (value > best.value) best = {good.id, value};
}

// The members are initialised in the order of their declaration, so distance must stay before
// days, and days before costs.
struct RoundTrip {
    RoundTrip(const Captain& captain, const PortData& from, const PortData& to)
        : distance(DockDist(from, to)),
          days(2 * LegDays(captain, distance) + DaysInPort),
          costs(WagePerDay(captain) * days) {}

    // With 500 out, 300 back and costs of 200 over 10 days this gives (500 + 300 - 200) / 10 = 60.
    float PerDay() const { return (out.value + back.value - costs) / days; }

    float distance;
    float days;
    float costs;
    Cargo out;
    Cargo back;
};

using RankedRoutes = std::vector<std::pair<float, std::string>>;

// One ship, at one level of skill, dealing in the goods of one tier.
class Study {
public:
    Study(WorldSim& world, const std::string& shipClass, float skillLevel, int tradeTier)
        : sim(world), cls(shipClass), skill(skillLevel), tier(tradeTier) {
        // The captain must be complete before the loop below, because LotsIn asks Hold and MaxBuy
        // about him. His ship comes from the member initialiser, which reads cls, so cls has to be
        // declared before him.
        captain.gold = 1'000'000;
        captain.isBot = true;
        // Tiers 3 and 4 differ from tier 2 just in the kinds of goods, so their captain counts as
        // tier 2.
        captain.botTier = static_cast<float>(Min(tier, HighestBotTier));
        captain.skills.v.fill(skill * Skills::MasterLevel);
        for (const PortData& port : sim.ports) {
            // Filled in the order of sim.ports but read by port.index in BestCargo, so the two
            // must agree.
            lots.push_back(LotsIn(port));
        }
    }

    // Adds every route to `routes`, unless that is null.
    std::string Row(RankedRoutes* routes) const {
        std::array<std::vector<float>, BandLabels.size()> bands;
        for (const PortData& from : sim.ports) {
            // Both orders of a pair are visited, so A>B and B>A count as two routes in n and in
            // the ranking.
            for (const PortData& to : sim.ports) {
                if (!IsStudied(from, to)) continue;
                const RoundTrip trip = BestTrip(from, to);
                bands[DistanceBand(trip.distance)].push_back(trip.PerDay());
                if (routes) routes->emplace_back(trip.PerDay(), Describe(from, to, trip));
            }
        }
        std::string row = Format("  {0,-9} skill{1:0.0} tier{2} wage/day {3:0} hold {4:0}: ", cls,
                                 skill, tier, WagePerDay(captain), Hold(captain));
        for (int band = 0; band < Count(bands); ++band) {
            row += Format("{0} {1:0} (n={2}); ", BandLabels[band], MeanOfBest(bands[band]),
                          bands[band].size());
        }
        return row + "\n";
    }

    std::string Checks() const {
        std::string text;
        for (const auto& [fromId, toId] : CheckRoutes) {
            const PortData* from = Port(sim, fromId);
            const PortData* to = Port(sim, toId);
            if (!from || !to) continue;
            text += Format("  check {0} t{1} {2}>{3}", cls, tier, fromId, toId);
            // The filters of IsStudied do not apply here, so a pair that Row leaves out for its
            // short distance would still get its figures. Range is tested below, after the trip is
            // worked out.
            const RoundTrip trip = BestTrip(*from, *to);
            text +=
                trip.distance > RangeUnits(captain)
                    ? ": out of range\n"
                    : Format(" {0:0}km days {1:0.0}: {2:0}/day (out {3} {4:0}, back {5} {6:0})\n",
                             trip.distance, trip.days, trip.PerDay(), trip.out.good, trip.out.value,
                             trip.back.good, trip.back.value);
        }
        return text;
    }

private:
    using Lots = std::vector<std::pair<const GoodDef*, int>>;

    // Takes a copy, since it sorts and cuts the list. Fewer than five values are averaged over
    // their own number: 90, 60 and 30 give 180 / 3 = 60. An empty band gives 0 / 1 = 0.
    static float MeanOfBest(std::vector<float> values) {
        std::ranges::sort(values, std::greater());
        values.resize(Min(Count(values), BestPerBand));
        return std::reduce(values.begin(), values.end()) /
               static_cast<float>(Max(Count(values), 1));
    }

    Lots LotsIn(const PortData& port) const {
        Lots found;
        for (const GoodDef& good : Eco::Goods()) {
            // Both ends are included: tier 1 admits kinds 0 and 1, tier 3 kind 2 alone. Lots too
            // small to trade stay in the list, as Consider drops them.
            if (good.kind < TierKinds[tier].first || good.kind > TierKinds[tier].second) continue;
            found.emplace_back(&good, Min(Hold(captain), MaxBuy(sim, captain, port, good)));
        }
        return found;
    }

    bool IsStudied(const PortData& from, const PortData& to) const {
        const float distance = DockDist(from, to);
        return distance >= ShortestLeg && distance <= RangeUnits(captain) &&
               !IsTwinPair(from, to) && !IsUnreachable(sim, from, to);
    }

    Cargo BestCargo(const PortData& from, const PortData& to) const {
        Cargo best;
        for (const auto& [good, qty] : lots[from.index]) {
            Consider(sim, from, to, *good, qty, best);
        }
        return best;
    }

    RoundTrip BestTrip(const PortData& from, const PortData& to) const {
        RoundTrip trip(captain, from, to);
        // The constructor counted wages alone; the dues of one call at either end come on top.
        trip.costs += static_cast<float>(Dues(captain, from) + Dues(captain, to));
        trip.out = BestCargo(from, to);
        trip.back = BestCargo(to, from);
        return trip;
    }

    std::string Describe(const PortData& from, const PortData& to, const RoundTrip& trip) const {
        return Format("t{0} {1}>{2} {3:0}km out {4}:{5:0} back {6}:{7:0} days {8:0.0}", tier,
                      from.id, to.id, trip.distance, trip.out.good, trip.out.value, trip.back.good,
                      trip.back.value, trip.days);
    }

    WorldSim& sim;
    const std::string cls;
    const float skill;
    const int tier;
    Captain captain = TestCaptain("study", {cls});
    std::vector<Lots> lots;  // that he can buy, by port index
};

// Unlike BestTrip this limits the lots by the purse and leaves the costs at wages, without dues.
RoundTrip NewPlayersTrip(WorldSim& sim, const Captain& captain, const PortData& home,
                         const PortData& away) {
    const auto affordable = [&, hold = Hold(captain)](const PortData& port, const GoodDef& good,
                                                      float gold) {
        // Rounds down to whole units: 6000 gold at 130 a unit buys 46, or a full hold if that is
        // less.
        return Min(hold, FloorToInt(gold / (Price(sim, port, good) * BuyMk)));
    };
    const auto purse = static_cast<float>(captain.gold);
    RoundTrip trip(captain, home, away);
    for (const GoodDef& good : Eco::Goods()) {
        const int outward = affordable(home, good, purse);
        Consider(sim, home, away, good, Min(outward, PlanBuy(sim, captain, home, good)), trip.out);
        const int homeward = affordable(away, good, purse + trip.out.value);
        Consider(sim, away, home, good, Min(homeward, MaxBuy(sim, captain, away, good)), trip.back);
    }
    return trip;
}

}  // namespace

std::string RouteStudy(WorldSim& sim, const std::vector<std::string>& classes) {
    std::string text =
        "[ROUTE STUDY] round-trip profit per day (top-5 average per distance bucket); tier0 common "
        "only, tier1 +rare, tier2 +unique\n";
    RankedRoutes routes;
    for (const std::string& cls : classes) {
        if (!Eco::Ship(cls)) continue;
        for (const float skill : StudySk) {
            const bool isNovice = skill == StudySk.front();
            for (int tier = 0; tier < Count(TierKinds); ++tier) {
                const Study study(sim, cls, skill, tier);
                if (isNovice) text += study.Checks();
                // Routes are gathered for the first class in the list at novice skill, over its
                // five tiers. The class is compared by address, so a repeat of it later in the
                // list adds none, and if the first id is unknown there are no top routes.
                text += study.Row(isNovice && &cls == &classes.front() ? &routes : nullptr);
            }
        }
    }
    // Sorting must come before the cut to the best fourteen. Routes of equal profit keep the order
    // in which they were found.
    std::ranges::stable_sort(routes, std::greater(), &RankedRoutes::value_type::first);
    routes.resize(Min(Count(routes), TopRoutes));
    for (const auto& [perDay, description] : routes) {
        text += Format("  top route {0:0}/day: {1}\n", perDay, description);
    }
    return text;
}

std::string Bench(WorldSim& sim) {
    const PortData* home = Port(sim, "lisboa");
    if (!home) return "";
    Captain captain = TestCaptain("bench", {"carrack", "caravel", "caravel"});
    captain.gold = 6000;
    captain.ships[0]->crew = 60;
    captain.ships[1]->crew = captain.ships[2]->crew = 22;

    struct Band {
        const char* label;
        float below;
        float perDay = 0;
        std::string trip{};
    };
    Band bands[] = {{"near(<1500)", 1500}, {"medium(<5000)", 5000}, {"far", Infinity}};
    for (const PortData& port : sim.ports) {
        if (&port == home || IsTwinPair(*home, port) || !Admits(sim, port, captain)) continue;
        const RoundTrip trip = NewPlayersTrip(sim, captain, *home, port);
        // Finds the first band whose limit lies above the distance, so the bands must stay in
        // rising order: 1499 is near, 1500 already medium. The infinite last limit gives a finite
        // distance a band, which makes the dereference valid.
        Band& band = *std::ranges::upper_bound(bands, trip.distance, {}, &Band::below);
        // The bands start at 0, so one without a profitable trip prints 0 and empty brackets.
        if (trip.PerDay() <= band.perDay) continue;
        band.perDay = trip.PerDay();
        band.trip = Format("{0}→{1}→{2}", trip.out.good, port.id, trip.back.good);
    }
    std::string text;
    for (const Band& band : bands) {
        text += Format("{0} {1:0}/d ({2}); ", band.label, band.perDay, band.trip);
    }
    return text;
}

}  // namespace Korvane
