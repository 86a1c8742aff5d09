// How long planning takes on the real chart. The aims: a lane route between any two ports in 5 ms,
// a grid route of 2,000 km in 50 ms, and the whole lane network in 30 s.
#include "core/clock.h"
#include "core/files.h"
#include "core/log.h"
#include "navigation/chart.h"
#include "navigation/lane_builder.h"
#include "navigation/lane_routing.h"
#include "navigation/voyage_planner.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

// With no caches, so that repeating a search costs what the first one did.
const Chart& PlainChart() {
    static const ChartPtr chart = [] {
        Log::SetConsoleLevel(Log::Level::Warning);
        const auto loaded = LoadChart(AssetsFolder());
        loaded->lanes.AwaitBuild();
        loaded->finder.SnapWorld({});  // builds the finder's tables
        return loaded;
    }();
    return *chart;
}

// Runs through the pairs of ports, and reports the slowest beside the mean.
template <class Plan>
void OverPairsOfPorts(benchmark::State& state, Plan plan) {
    const PortRegistry& ports = PlainChart().ports;
    constexpr int Stride = 37;  // shares no factor with the number of pairs, so all come up
    int pair = 0;
    double slowestMs = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        pair = (pair + Stride) % Square(ports.Count());
        const auto timeMs = [&] {
            const Stopwatch stopwatch;
            benchmark::DoNotOptimize(
                plan(ports.At(pair / ports.Count()), ports.At(pair % ports.Count())));
            return stopwatch.Milliseconds();
        };
        // A record has to be repeated, or it would only show when the machine was busiest.
        if (const double ms = timeMs(); ms > slowestMs) {
            slowestMs = Max(slowestMs, Min(ms, timeMs()));
        }
    }
    state.counters["slowest_ms"] = slowestMs;
}

void LaneRoute(benchmark::State& state) {
    OverPairsOfPorts(state, [](const PortData& from, const PortData& to) {
        return Lanes::Route(PlainChart(), from.Dock(), to.Dock());
    });
}

void PlayersVoyage(benchmark::State& state) {
    OverPairsOfPorts(state, [](const PortData& from, const PortData& to) {
        return SeaRoutes::PlanAny(PlainChart(), {from.Dock(), to.index, {.provisionDays = 60}});
    });
}

void GridRoute2000Km(benchmark::State& state) {
    const Chart& chart = PlainChart();
    const Vec2 start = chart.ports.Find("venezia")->Dock();
    const Vec2 goal = chart.ports.Find("constantinopla")->Dock();
    Course route;
    for ([[maybe_unused]] const auto iteration : state) {
        route = chart.finder.RouteWorld(start, goal, NoBudget).route.value();
    }
    state.counters["km"] = Nav::PolyKm(Nav::StartingAt(start, route));
}

void LaneBuild(benchmark::State& state) {
    const Chart& chart = PlainChart();
    for ([[maybe_unused]] const auto iteration : state) {
        const RouteFinder finder(chart.grid);
        state.counters["lanes"] = Count(BuildAll(finder, HubsOf(chart.ports)).edges);
    }
}

BENCHMARK(LaneRoute)->Iterations(101 * 101)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayersVoyage)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(GridRoute2000Km)->Unit(benchmark::kMillisecond);
BENCHMARK(LaneBuild)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Korvane
