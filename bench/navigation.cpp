// How long planning takes on the real chart. The aims: a lane route between any two ports in 5 ms,
// a grid route of 2,000 km in 50 ms, and the whole lane network in 30 s. ServersSearches shows
// what the server gains by letting searches run together and remembering what they found, and
// what a table of step costs would add; it prints the finder's statistics after each mode.
#include "core/clock.h"
#include "core/files.h"
#include "core/log.h"
#include "core/tasks.h"
#include "navigation/chart.h"
#include "navigation/lane_builder.h"
#include "navigation/lane_routing.h"
#include "navigation/navigator.h"
#include "navigation/voyage_planner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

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

// How the route finder shares its work: 0 as the game has it, one search at a time and nothing
// remembered; 1 as the server has it; 2 the server's two contexts alone; 3 its caches alone. With
// `fast`, it keeps its table of step costs and reuses its queues.
RouteFinderOptions Sharing(int sharing, bool fast) {
    RouteFinderOptions finder{.Fast = fast};
    if (sharing == 1 || sharing == 2) finder.LockFree = 2;
    if (sharing == 1 || sharing == 3) {
        finder.RouteCacheTtlS = 600;
        finder.GoalCacheMax = 32;
    }
    return finder;
}

const Chart& ChartSharing(int sharing, bool fast) {
    static std::map<std::pair<int, bool>, ChartPtr> charts;
    auto& chart = charts[{sharing, fast}];
    if (!chart) {
        Log::SetConsoleLevel(Log::Level::Warning);
        const auto loaded = LoadChart(AssetsFolder(), {.finder = Sharing(sharing, fast)});
        loaded->lanes.AwaitBuild();
        loaded->finder.SnapWorld({});
        chart = loaded;
    }
    return *chart;
}

// Each port's neighbours, nearest first.
std::vector<std::vector<int>> Neighbours(const PortRegistry& ports) {
    std::vector<std::vector<int>> near(ports.Count());
    for (int a = 0; a < ports.Count(); ++a) {
        for (int b = 0; b < ports.Count(); ++b) {
            if (b != a) near[a].push_back(b);
        }
        std::ranges::stable_sort(
            near[a], {}, [&](int b) { return Nav::Km(ports.At(a).Dock(), ports.At(b).Dock()); });
    }
    return near;
}

// What the server's world asks of the finder at once: every port's computer fleets set out for
// a neighbour (the n-th nearest in the n-th round, since the world keeps a route it has found),
// and every voyage a player plans from a dock is planned by a second captain too. All are queued
// together on the shared threads, as the world's route tasks are.
void ServersSearches(benchmark::State& state) {
    const Chart& chart = ChartSharing(static_cast<int>(state.range(0)), state.range(1) != 0);
    const PortRegistry& ports = chart.ports;
    static const std::vector<std::vector<int>> near = Neighbours(ports);
    const int n = ports.Count();
    int round = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        const int k = round++ % (n - 1);
        TaskPool::Shared().ForEach(3 * n, [&](int i) {
            const PortData& from = ports.At(i % n);
            const PortData& to = ports.At(near[i % n][k]);
            if (i < n) {
                benchmark::DoNotOptimize(Navigator::Route(chart, from.Dock(), to.Dock()));
            } else {
                benchmark::DoNotOptimize(
                    SeaRoutes::PlanAny(chart, {from.Dock(), to.index, {.provisionDays = 60}}));
            }
        });
    }
    std::fprintf(stderr, "sharing %d fast %d: %s\n", static_cast<int>(state.range(0)),
                 static_cast<int>(state.range(1)), chart.finder.Stat().c_str());
}

BENCHMARK(LaneRoute)->Iterations(101 * 101)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayersVoyage)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(GridRoute2000Km)->Unit(benchmark::kMillisecond);
BENCHMARK(ServersSearches)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1), {0, 1}})
    ->ArgNames({"sharing", "fast"})
    ->Iterations(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LaneBuild)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Korvane
