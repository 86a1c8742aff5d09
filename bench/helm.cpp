// What the helm view and the wardrobe's picture cost. `Frame` is the deck view at 1280x720 with
// the player's three ships, from the fleet camera and from the helm, software renderer's threads
// and all; `HelmHook` is the view's own work in a frame; `Preview` is one picture of the captain.
#include "engine/render/camera.h"
#include "map/camera/fleet_camera.h"
#include "navigation/seat.h"
#include "render/characters/helm_view.h"
#include "render/characters/look_preview.h"
#include "support/fleet_scene.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

void Frame(benchmark::State& state, bool atHelm) {
    FleetScene scene({"galleon", "carrack", "caravel"}, {1280, 720});
    scene.SetSea(1.5f, 0.5f, 240);
    HelmView3D::Install();
    scene.Pass(2);
    scene.ShowDeck(20);
    if (atHelm) HelmView3D::Enter();
    scene.Frame(240);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.Pixel(0, 0));
    }
    state.counters["arrived"] = HelmView3D::arrived;
    HelmView3D::Off();
}

// The camera hook alone, with the wheel turning: the fleet swings a degree a frame.
void HelmHook(benchmark::State& state) {
    FleetScene scene({"galleon"}, {320, 180});
    HelmView3D::Install();
    HelmView3D::Enter();
    scene.Frame(30);
    auto& hooks = FleetCamera::HooksOf(FleetCamera::Rider::Helm);
    Camera& camera = *Camera::Main();
    SceneObject& fleet = FleetMarker::I->Object();
    for (auto _ : state) {
        scene.seat.fleet.SetHeading(scene.seat.fleet.Heading() + 1);
        hooks.CamHook(camera, fleet);
        hooks.AfterCurve(camera);
    }
    HelmView3D::Off();
}

// A change of look: the figure built again and drawn into the 384x512 picture.
void Preview(benchmark::State& state) {
    FleetScene scene({"sloop"}, {320, 180});
    AvatarPreview3D::Studio studio(AvatarState{}, 0, 0);
    const char* hats[] = {"cavalier", "tricorn"};
    int turn = 0;
    for (auto _ : state) {
        studio.SetItem("hat", hats[++turn % 2]);
        studio.Tick(0.016f);
    }
    state.counters["renders"] = studio.Renders();
}

BENCHMARK_CAPTURE(Frame, fleet_camera, false)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, at_helm, true)
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HelmHook)->Unit(benchmark::kMicrosecond);
BENCHMARK(Preview)->Iterations(60)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Korvane
