// What a server pays for its markets and its humans: opening the world, a step with every market
// open, a step for many seats, and the prices of one port. The bots' share is in shipping.cpp.
#include "core/log.h"
#include "model/provisions.h"
#include "simulation/core/buy_limits.h"
#include "simulation/core/prices.h"
#include "simulation/core/trade_prices.h"
#include "support/test_world.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

constexpr float ServerStep = 0.05f;

void OpenAllMarkets(WorldSim& sim) {
    for (const PortData& port : sim.ports) {
        State(sim, port);
    }
}

void WorldCreation(benchmark::State& state) {
    const ChartPtr& chart = BakedChart();
    for ([[maybe_unused]] const auto iteration : state) {
        WorldSim sim(chart);
        OpenAllMarkets(sim);
    }
}
BENCHMARK(WorldCreation)->Unit(benchmark::kMillisecond);

void StepWithSeatsAtSea(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Warning);
    TestWorld world;
    OpenAllMarkets(world.sim);
    world.Run(60);  // The navy puts out unasked, and its first routes are slow to find.
    for (int human = 0; human < state.range(0); ++human) {
        Seat& seat = world.AddHuman();
        world.PutToSea(seat, AtLatLon(35, -20));
        SetSupplies(*seat.captain, 100);
        seat.fleet.SetMode(Fleet::FullSail);
    }
    for ([[maybe_unused]] const auto iteration : state) {
        world.Run(ServerStep, ServerStep);
    }
}
BENCHMARK(StepWithSeatsAtSea)
    ->Arg(0)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

void QuoteOfOnePort(benchmark::State& state) {
    TestWorld world;
    WorldSim& sim = world.sim;
    const Seat& seat = world.AddHuman();
    for ([[maybe_unused]] const auto iteration : state) {
        for (const GoodDef& good : Eco::Goods()) {
            benchmark::DoNotOptimize(BuyPrice(sim, *seat.captain, *seat.Current, good));
            benchmark::DoNotOptimize(SellPrice(sim, *seat.captain, *seat.Current, good));
            benchmark::DoNotOptimize(MaxBuy(sim, *seat.captain, *seat.Current, good));
            benchmark::DoNotOptimize(PriceTrend(sim, *seat.Current, good));
        }
    }
}
BENCHMARK(QuoteOfOnePort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Korvane
