/*
 * Works out a voyage by trying one strategy after another until one gives a plan, and names the
 * winner. Each stage hands back a ChosenPlan, and an empty plan in it sends Choose on to the next
 * stage. The times of the strategies are gathered along the way, and logged only when the whole
 * took too long.
 */
#include "navigation/voyage_planner.h"

#include "core/format.h"
#include "core/log.h"
#include "navigation/chart.h"
#include "navigation/navigator.h"
#include "navigation/voyage_strategies.h"

namespace Korvane::SeaRoutes {
namespace {

constexpr int SlowLogMs = 100;

// A plan that refuses is still a plan, so having one is not enough.
bool Accepted(const std::optional<PlanOut>& plan) {
    return plan && !plan->refuse;
}

// Keeps references to the chart and the request, so it must not outlive the call that made it.
class Planning {
public:
    Planning(const Chart& waters, const VoyageRequest& wanted)
        : chart(waters), request(wanted), stopwatch(waters.finder.StartStopwatch()) {}

    ChosenPlan Choose() {
        ChosenPlan chosen = DirectFirst ? TowardsThePort() : ChosenPlan();
        if (!chosen.plan) {
            chosen = ByNearestLanes();
        }
        if (!chosen.plan) {
            chosen = ByAnyMeans();
        }
        if (const int tookMs = TruncToInt(stopwatch.Milliseconds()); tookMs > SlowLogMs) {
            Log::Info("[SeaRoutes] slow plan: {0} ms (> {1}), won by: {2};{3}", tookMs, SlowLogMs,
                      chosen.step, laps);
        }
        return chosen;
    }

private:
    // Notes the time that it took to work out `result`, and passes that on.
    template <class Result>
    Result Lap(std::string_view name, Result result) {
        // The strategy has already run as the argument of this call, so the time since the last
        // lap is its cost.
        const int nowMs = TruncToInt(stopwatch.Milliseconds());
        laps += Format(" {0}={1}ms", name, nowMs - lastLapMs);
        lastLapMs = nowMs;
        return result;
    }

    ChosenPlan TowardsThePort() {
        if (auto direct = Lap("direct", PlanDirect(chart, request))) {
            return {std::move(direct), "1 direct"};
        }
        if (auto ring = Lap("ring", PlanByRing(chart, request))) {
            return RingOrShorter(std::move(*ring));
        }
        return {Lap("line", PlanByLine(chart, request)), "3 lane crossing"};
    }

    ChosenPlan RingOrShorter(PlanOut ring) {
        const float straightKm = Nav::Km(request.start, chart.lanes.NodePos(request.destination));
        // A ring longer than the straight distance times this factor has to face a rival, which
        // wins only if it is accepted, within the safe ratio and shorter.
        if (ring.km > straightKm * Navigator::RingKeepMul) {
            auto [rival, step] = Lap("ring-vs-old", RivalOfRing());
            if (Accepted(rival) && rival->maxRatio <= SafeRatio && rival->km < ring.km) {
                rival->message +=
                    Format(" [shorter than the ring route: {0:0} < {1:0} km]", rival->km, ring.km);
                return {std::move(rival), step + " (shorter than ring)"};
            }
        }
        return {std::move(ring), "2 ring"};
    }

    ChosenPlan RivalOfRing() const {
        if (auto line = PlanByLine(chart, request)) {
            return {std::move(line), "3 lane crossing"};
        }
        return {PlanFromSea(chart, request, true), "4 old rule"};
    }

    // Short provisions earn a warning, not a refusal.
    ChosenPlan ByNearestLanes() {
        auto plan = PlanFromSea(chart, request, true);
        // No plan at all returns here too, and Choose then goes on to ByAnyMeans.
        if (!plan || !plan->refuse) {
            return {Lap("old", std::move(plan)), "4 old rule"};
        }
        // The same request with endless provisions shows whether they were what caused the
        // refusal. If it is refused again, the empty result leaves the case to ByAnyMeans.
        VoyageRequest wellStocked = request;
        wellStocked.terms.provisionDays = EndlessProvisionDays;
        plan = Lap("old", PlanFromSea(chart, wellStocked, true));
        if (!Accepted(plan)) {
            return {};
        }
        plan->warning =
            Format("Not enough provisions for the legs between ports ({0:0} d): stock up. {1}",
                   request.terms.provisionDays, plan->warning);
        return {std::move(plan), "4 old rule (400 d)"};
    }

    // Of two refusals the lanes' is the better, since it says when to try again.
    ChosenPlan ByAnyMeans() {
        auto geometric = Lap("geo", PlanByGeometry(chart, request));
        if (Accepted(geometric)) {
            return {std::move(geometric), "5 geometry"};
        }
        // Asked again without `brief`, now that a refusal may have to be shown with its
        // explanation.
        auto refusal = PlanFromSea(chart, request, false);
        return {refusal ? std::move(refusal) : std::move(geometric), "refused / no path"};
    }

    const Chart& chart;
    const VoyageRequest& request;
    const Stopwatch stopwatch;
    std::string laps;
    int lastLapMs = 0;
};

}  // namespace

ChosenPlan PlanAny(const Chart& chart, const VoyageRequest& request) {
    return Planning(chart, request).Choose();
}

}  // namespace Korvane::SeaRoutes
