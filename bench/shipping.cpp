// How long the living world takes. The aims: a tick of the default world in 0.3 ms on average, one
// with 2,000 traders in 5 ms, and a trader's choice of voyage in 2 ms.
#include "core/files.h"
#include "core/log.h"
#include "core/tasks.h"
#include "navigation/chart.h"
#include "simulation/core/startup.h"
#include "simulation/core/tick.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/spawn_traders.h"
#include "simulation/shipping/voyage_choice.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

constexpr float TickSeconds = 0.1f;

// A world that has run for two game days, so that its fleets are spread over sea and port.
std::unique_ptr<WorldSim> SettledWorld(int traders) {
    static const ChartPtr chart = [] {
        Log::SetConsoleLevel(Log::Level::Warning);
        const auto loaded = LoadChart(AssetsFolder());
        loaded->lanes.AwaitBuild();
        return loaded;
    }();
    auto sim = std::make_unique<WorldSim>(chart);
    sim->botCount = traders;
    Init(*sim);
    while (Now(*sim) < 2) {
        Update(*sim, 4);
        TaskPool::Shared().WaitIdle();
    }
    return sim;
}

void Tick(benchmark::State& state) {
    const auto sim = SettledWorld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Update(*sim, TickSeconds);
    }
    state.counters["fleets"] = Count(sim->Captains);
    state.counters["sailing"] = static_cast<double>(
        std::ranges::count(sim->Captains, CaptainState::Sailing, &Captain::state));
}
BENCHMARK(Tick)->Arg(80)->Arg(2000)->Iterations(2000)->Unit(benchmark::kMillisecond);

// A new trader in each port in turn, so most choices also ask the sea-route advisor. Elite traders
// reach furthest and so have the most to score.
void ChooseVoyages(benchmark::State& state) {
    const auto sim = SettledWorld(80);
    const bool elite = state.range(0) != 0;
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PortData& port = sim->ports[next++ % Count(sim->ports)];
        const CaptainPtr trader = SpawnTrader(*sim, {.home = &port, .elite = elite, .exact = true});
        state.ResumeTiming();
        benchmark::DoNotOptimize(ChooseVoyage(*sim, *trader, port));
    }
}
BENCHMARK(ChooseVoyages)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
