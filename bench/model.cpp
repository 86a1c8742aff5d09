// The lookups and fleet figures that the world's tick asks for most often.
#include "model/capacities.h"
#include "model/captain.h"
#include "model/eco.h"
#include "model/game_clock.h"
#include "model/wind.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

constexpr const char* GradedClass = "galleon#Aw-75-103-140-135-112@lisboa";

// Two plain classes and one graded one, so a query that goes over the fleet meets both kinds.
Captain ThreeShips() {
    Captain captain;
    for (const char* cls : {"caravel", "carrack_w", GradedClass}) {
        captain.ships.push_back(std::make_shared<Ship>(Ship{.cls = cls, .crew = 25}));
    }
    return captain;
}

// The captain is built before the loop, so only the query is timed; DoNotOptimize keeps the
// compiler from dropping a result that nobody reads.
template <class Query>
void Time(benchmark::State& state, Query query) {
    const Captain captain = ThreeShips();
    for (auto _ : state) {
        benchmark::DoNotOptimize(query(captain));
    }
}

// The lookups ignore the captain and take one only to fit Time's call.
BENCHMARK_CAPTURE(Time, Good, [](const Captain&) { return Eco::Good("amber"); });
BENCHMARK_CAPTURE(Time, PlainClass, [](const Captain&) { return Eco::Ship("line_rate2"); });
BENCHMARK_CAPTURE(Time, GradedClass, [](const Captain&) { return Eco::Ship(GradedClass); });
// Passed by name, so an overload of Hold would leave Query impossible to deduce.
BENCHMARK_CAPTURE(Time, Hold, Hold);
BENCHMARK_CAPTURE(Time, SpeedMul, SpeedMul);
BENCHMARK_CAPTURE(Time, Wind, [](const Captain&) { return Wind::Now({}, {22000, 13400}); });

}  // namespace
}  // namespace Korvane
