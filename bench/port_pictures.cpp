// What the port's painted pictures cost: the port seen from the water, painted in the first frame
// that shows it, and a street surface's tile, painted once a run the first time it is asked for.
#include "render/harbour/port_art.h"
#include "render/towns/street_textures.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

void PaintPort(benchmark::State& state, const char* culture, const char* type) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PortArt::Paint(culture, type));
}
BENCHMARK_CAPTURE(PaintPort, SpanishCapital, "spanish", "capital")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPort, OttomanCity, "ottoman", "city")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPort, JapaneseVillage, "japanese", "village")->Unit(benchmark::kMillisecond);

void PaintStreet(benchmark::State& state, StreetSurf surface) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StreetCfg::MakeProc(surface));
}
BENCHMARK_CAPTURE(PaintStreet, Cobbles, StreetSurf::Cobbles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintStreet, Sand, StreetSurf::Sand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
