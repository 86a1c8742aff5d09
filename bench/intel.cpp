// What one request for trade intelligence costs the server: a row for every port of the world,
// which he knows and has seen, written as the line that answers him. The lines of a step are
// handled within it, so a request must cost well under the 2 ms that a step may spend on one.
#include "navigation/ports.h"
#include "protocol/line.h"
#include "server/player.h"
#include "server/trade_intel.h"
#include "support/test_world.h"

#include <benchmark/benchmark.h>

namespace Korvane::Server {
namespace {

void IntelOfEveryPort(benchmark::State& state) {
    TestWorld world;
    Seat& seat = world.AddHuman();
    Ports::RevealAll(seat);
    Player player{.captain = seat.captain, .seat = &seat};
    player.captain->skills.v[Skill::Haggling] = 60;
    for (const PortData& port : world.sim.ports)
        player.profile.quoted[port.id] = -3;
    const GoodDef& good = TestWorld::GoodOf("fish");
    std::size_t rows = 0;
    for (auto _ : state) {
        const Wire::Intel line = IntelOf(world.sim, player, good, Wire::Intel::Buy, "");
        benchmark::DoNotOptimize(Wire::Write(line));
        rows = line.entries.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["ports"] = static_cast<double>(world.sim.ports.size());
}
BENCHMARK(IntelOfEveryPort)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane::Server
