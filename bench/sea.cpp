// What a frame of the world costs at 1280x720. CPU time is the whole process's, the software
// renderer's threads included.
#include "engine/render/gpu.h"
#include "engine/scene/scene.h"
#include "map/map_renderer.h"
#include "map/sea/sea_quality.h"
#include "support/map_scene.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

// Picks the scene that Frame sets up once and then renders repeatedly. Place, sea state, camera
// and map renderer each hang on the view, so cases that differ in one of them show its cost: NoSea
// is OpenSea with the MapRenderer disabled, Storm is OpenSea with higher sea settings, and Map
// lies where Coast does but shows the map instead of the deck.
enum class View { OpenSea, NoSea, Coast, Storm, Map };

void Frame(benchmark::State& state, View view, int quality) {
    MapScene scene;
    view == View::Coast || view == View::Map ? scene.PutToSea(38.75f, -9.68f, 20)
                                             : scene.PutToSea(37, -20, 200);
    scene.SetHour(12);
    view == View::Storm ? scene.SetSea(7.5f, 1) : scene.SetSea(1.8f, 0.5f);
    SeaWaves::SetQuality(quality);
    view == View::Map ? scene.ShowMap(100) : scene.ShowDeck();
    Scene::Find<MapRenderer>()->SetEnabled(view != View::NoSea);
    scene.Frame(40);
    for (auto _ : state) {
        scene.Frame();
        // Reading the pixel back is part of the measured time, in each case alike.
        benchmark::DoNotOptimize(scene.Pixel(0, 0));
    }
    state.counters["draws"] = Gpu::Stats().draws;
    state.counters["triangles"] = Gpu::Stats().triangles;
}

// Fixes the count at 40, so that the library does not choose a different number of frames for each
// case.
void Timed(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(40)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Frame, without_sea, View::NoSea, 2)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, open_sea, View::OpenSea, 2)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, open_sea_quality_1, View::OpenSea, 1)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, open_sea_quality_0, View::OpenSea, 0)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, coast, View::Coast, 2)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, storm, View::Storm, 2)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, map, View::Map, 2)->Apply(Timed);

}  // namespace
}  // namespace Korvane
