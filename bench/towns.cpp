// What building one town costs: reading its site on the main thread, then drawing it, which the
// game does on a pool thread. Both happen at most once a frame, for the nearest town not built,
// and the first must fit well within a frame.
#include "render/towns/towns.h"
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

void DrawTown(benchmark::State& state, std::string_view id, bool closeUp) {
    MapScene scene(64, 64);
    scene.Frame();
    Towns::Lod1Port = closeUp ? std::string(id) : std::string();
    const std::optional<Towns::Site> site = Towns::SiteOf(PortNamed(id));
    Towns::Lod1Port.clear();
    if (!site) state.SkipWithError("no land at the port");
    int tris = 0;
    for (auto _ : state) {
        const Towns::Drawn town = Towns::CreateSkeleton(*site);
        tris = town.tris;
    }
    state.counters["tris"] = tris;
}

// A frame of the deck view off the Portuguese coast at 1280x720, with the towns in range built
// and drawn, and without them. Compare the CPU columns, which count the renderer's threads.
void Coast(benchmark::State& state, bool towns) {
    MapScene scene;
    if (towns) Towns::Install();
    scene.PutToSea(38.0f, -9.3f, 180);
    scene.ShowDeck();
    for (int i = 0; i < 600 && towns && !Towns::Built("lisboa"); ++i)
        scene.Frame();
    if (towns && !Towns::Built("lisboa")) state.SkipWithError("Lisbon was not built");
    scene.Frame(30);
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK_CAPTURE(Coast, WithTowns, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(60);
BENCHMARK_CAPTURE(Coast, WithoutTowns, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(60);

BENCHMARK_CAPTURE(ReadSite, Lisbon, "lisboa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Lisbon, "lisboa", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Constantinople, "constantinopla", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Genoa, "genova", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawTown, Ceuta, "ceuta", false)->Unit(benchmark::kMillisecond);
// The docked port's, with the building of each of its places.
BENCHMARK_CAPTURE(DrawTown, LisbonCloseUp, "lisboa", true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
