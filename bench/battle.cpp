// A hosted battle of twenty ships against twenty: each turn, with its segment. The aim is 250 ms.
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace Korvane::Battle {
namespace {

// Each iteration fights one battle to its end with the next seed, counted up from 1, after the
// host has taken one doctrine order. Only the making of a segment lies between the two clock
// readings, so setting up the battle stays out of the figures. The sums run on over all
// iterations, which makes the mean one per turn, not per battle.
constexpr int GrandFleetBattle = 5;

double ProcessorMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void GrandFleet(benchmark::State& state, const char* doctrine) {
    double turns = 0;
    double totalMs = 0;
    double worstMs = 0;
    int largestBytes = 0;
    for (std::uint64_t seed = 1; auto _ : state) {
        BattleHost host(MakeScenario(GrandFleetBattle, seed++)->setup);
        if (const Refusal refusal = host.Order(doctrine)) state.SkipWithError(refusal->c_str());
        for (; !host.Over(); ++turns) {
            const double start = ProcessorMs();
            largestBytes = Max(largestBytes, Count(host.NextSegment()));
            const double spent = ProcessorMs() - start;
            totalMs += spent;
            worstMs = Max(worstMs, spent);
        }
    }
    state.counters["mean_turn_ms"] = totalMs / turns;
    state.counters["worst_turn_ms"] = worstMs;
    // Whole-number division drops the remainder: 2047 bytes show as 1.
    state.counters["largest_segment_kb"] = largestBytes / 1024;
}

BENCHMARK_CAPTURE(GrandFleet, Defensive, "bc_cmd|doc|1|0|0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandFleet, Aggressive, "bc_cmd|doc|2|2|2")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane::Battle
