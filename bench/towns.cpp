// What building one town costs: reading its site on the main thread, then drawing it, which the
// game does on a pool thread. Both happen at most once a frame, for the nearest town not built.
#include "navigation/chart.h"
#include "render/towns/town_skeleton.h"
#include "support/baked_chart.h"
#include "support/map_scene.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

const PortData& PortNamed(std::string_view id) {
    for (const PortData& port : BakedChart()->ports.All()) {
        if (port.id == id) return port;
    }
    throw std::runtime_error("no such port");
}

void ReadSite(benchmark::State& state, std::string_view id) {
    MapScene scene(64, 64);
    scene.Frame();
    const PortData& port = PortNamed(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(Towns::SiteOf(port));
}

void DrawTown(benchmark::State& state, std::string_view id) {
    MapScene scene(64, 64);
    scene.Frame();
    const std::optional<Towns::Site> site = Towns::SiteOf(PortNamed(id));
    if (!site) state.SkipWithError("no land at the port");
    int tris = 0;
    for (auto _ : state) {
        const Towns::Drawn town = Towns::CreateSkeleton(*site);
        tris = town.tris;
    }
    state.counters["tris"] = tris;
}

BENCHMARK_CAPTURE(ReadSite, Lisbon, "lisboa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Lisbon, "lisboa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Constantinople, "constantinopla")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Genoa, "genova")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Ceuta, "ceuta")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
