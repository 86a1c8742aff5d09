/*
 * Turns the statistics that the shipping code gathers into text tables. Both reports read the
 * shared shipping state and change nothing: VoyReport prints finished voyages by class,
 * SeaPlanReport the planned ones and then each stored plan. The statistics hold sums and counts,
 * so averages are worked out here, line by line, with care for empty groups.
 */
#include "simulation/shipping/voyage_report.h"

#include "core/format.h"
#include "model/provisions.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"

#include <algorithm>
#include <map>

namespace Korvane {
namespace {

constexpr float Tail = 0.9f;

// Takes its own copy, so that sorting leaves the statistics in their order. Of 25 values at a
// share of 0.9 it returns index 22, the 23rd smallest; Min keeps a share of 1 inside the list.
float Pct(std::vector<float> values, float share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[Min(TruncToInt(static_cast<float>(values.size()) * share), Count(values) - 1)];
}

// Divides by the number of voyages, so it must not be called for a class with none; VoyReport sees
// to that.
std::string VoyageLine(const std::string& key, const VoyStat& stat) {
    const auto n = static_cast<float>(stat.n);
    return Format(
        "{0} | {1} | {2:0} | {3:0.0}/{4:0.0} | {5:0.00} | {6:0.0}/{7:0.0} | {8:0%}/{9:0%} | "
        "{10:0}% "
        "| {11:0}%\n",
        key, stat.n, stat.dist / n, stat.days / n, Pct(stat.d, Tail),
        stat.ideal / Max(stat.days, 0.01f), stat.prov / n, Pct(stat.pr, Tail), stat.share / n,
        Pct(stat.sh, Tail), stat.over50 * 100.0 / n, stat.over30d * 100.0 / n);
}

std::string SeaStatLine(const std::string& key, const SeaStat& stat) {
    // A group may have arrivals or refusals without plans, or plans without arrivals, so each
    // divisor has its own guard.
    const auto plans = static_cast<float>(Max(stat.planned, 1));
    const float actualDays =
        stat.arrived > 0 ? stat.actualDays / static_cast<float>(stat.arrived) : 0;
    return Format("{0} | {1} | {2} ({3}/{4}) | {5} | {6:0.0} | {7:0.0} | {8:0.0} | {9:0.00}\n", key,
                  stat.planned, stat.refused, stat.refProv, stat.refWaves, stat.risky,
                  stat.plannedDays / plans, actualDays, stat.calls / plans, stat.ratio / plans);
}

std::string PlanText(const PlanOut& plan) {
    // A refused plan shows just its reason, without figures for days or calls.
    if (plan.refuse) return "REFUSED: " + plan.message;
    return Format("{0:0.0} d, calls {1}, ratio {2:0.00}{3} via {4}", plan.days, plan.calls,
                  plan.maxRatio, plan.risky ? " RISKY" : "", plan.via);
}

}  // namespace

std::string VoyReport(const WorldSim& sim) {
    std::string text = Format(
        "Voyages (provisions {0}), day {1:0.0}\nclass | n | avg km-units | sea days avg/p90 | wind "
        "speed x | prov days avg/p90 | prov share of gross hold avg/p90 | >50% hold | >30 d\n",
        ProvMeasure ? "weightless, may go negative" : "weighed", Now(sim));
    for (const auto& [key, stat] : sim.shipping->stats.voyStats) {
        if (stat.n > 0) text += VoyageLine(key, stat);
    }
    return text;
}

std::string SeaPlanReport(const WorldSim& sim) {
    std::string text = Format(
        "Wave-aware plans of merchants, day {0:0.0}\nclass | month | plans | refused "
        "(provisions/waves) | risky | planned days | actual days | port calls | max "
        "wave/capacity\n",
        Now(sim));
    const auto& stats = sim.shipping->stats.seaStats;
    // Copied into an ordered map so that the rows come out sorted by class and month, whatever
    // order the source keeps. The plans below are printed in the order of their own container.
    for (const auto& [key, stat] : std::map<std::string, SeaStat>(stats.begin(), stats.end())) {
        text += SeaStatLine(key, stat);
    }
    text += "\nPairs (key = from>to@month|profile): days, calls, max ratio, via\n";
    for (const auto& [key, plan] : sim.shipping->planInfo) {
        text += key + " | " + PlanText(plan) + "\n";
    }
    return text;
}

}  // namespace Korvane
