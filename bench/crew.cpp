// What the crews on deck cost. `Pose` is one full crew's animation step, our own work for a ship
// in each frame that shows her crew; `Frame` is the deck view at 1280x720 with ten ships in sight,
// with and without their crews, software renderer's threads and all; `main_ms` is the main
// thread's share and `triangles` what it sent a frame.
#include "engine/render/gpu.h"
#include "model/ship_classes.h"
#include "render/characters/crew_rig.h"
#include "render/characters/ship_crew.h"
#include "render/ships/ship_model.h"
#include "render/ships/ship_visual.h"
#include "support/fleet_scene.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace Korvane {
namespace {

using namespace Deckhands;

// The processor time of the calling thread, on which the software renderer transforms vertices.
double MainThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void Pose(benchmark::State& state) {
    FleetScene scene({"galleon"});
    const Geo& g = ShipCrew::GetGeo(*ShipModel::Find("galleon"));
    Figures crew;
    crew.AddCaptain(g, Dress::EuropeanFormal);
    const auto slots = PickSlots(g, g.maxFig - 1, Duty::Sailing, true, 0.7f);
    for (int i = 0; i < Count(slots); ++i)
        crew.AddSailor(*slots[i], i, SEuro);
    std::vector<Vec3> verts(crew.boxes.size() * 8), uploaded(verts.size());
    const Signals storm{.stormK = 1, .haulK = 1, .windX = 0.5f, .windY = -0.5f};
    float t = 0;
    for (auto _ : state) {
        Fill(t += 0.04f, storm, g, crew, verts);
        std::ranges::copy(verts, uploaded.begin());
        benchmark::DoNotOptimize(uploaded.data());
    }
    state.counters["figures"] = Count(crew.figs);
    state.counters["boxes"] = Count(crew.boxes);
}

// The player's three and seven more, all within the crews' range of the deck camera.
void Frame(benchmark::State& state, bool crews) {
    ShipCrew::Enabled = crews;
    FleetScene scene({"galleon", "carrack", "caravel"}, {1280, 720});
    scene.SetSea(1.5f, 0.5f, 240);
    scene.AddNeighbours(7);
    scene.Pass(4);
    scene.ShowDeck(165);
    scene.Frame(40);
    double mainMs = 0, triangles = 0;
    for (auto _ : state) {
        const double before = MainThreadMs();
        scene.Frame();
        benchmark::DoNotOptimize(scene.Pixel(0, 0));
        mainMs += MainThreadMs() - before;
        triangles += Gpu::Stats().triangles;
    }
    state.counters["main_ms"] = benchmark::Counter(mainMs, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    state.counters["ships"] =
        std::ranges::count_if(ShipVisual::All(), [](auto* ship) { return ship->ModelRoot(); });
    state.counters["crews"] = std::ranges::count_if(
        ShipVisual::All(), [](auto* ship) { return ship->Crew() && ship->Crew()->Shown(); });
    ShipCrew::Enabled = true;
}

BENCHMARK(Pose)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, without_crews, false)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, with_crews, true)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
