// What the ships cost at 1280x720. `Frame` is the whole frame with the software renderer's threads,
// to be read against `no_ships`; `Update` is our own work on the models, wakes and flags.
#include "engine/render/gpu.h"
#include "model/ship_classes.h"
#include "render/ships/ship_visual.h"
#include "support/fleet_scene.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

// Sails in company with the player.
class Consort final : public Component {
public:
    Consort(CaptainPtr ship, const Fleet& leader)
        : captain(std::move(ship)), fleet(leader), offset(captain->pos - fleet.Position()) {}

private:
    void Update() override { captain->pos = fleet.Position() + offset; }

    CaptainPtr captain;
    const Fleet& fleet;
    Vec2 offset;
};

void SetSail(FleetScene& scene, int ships) {
    scene.SetSea(1.5f, 0.5f, 240);
    scene.seat.fleet.SetMode(Fleet::FullSail);
    scene.seat.fleet.Hidden = ships == 0;
    for (int other = 0; other < ships - 3; ++other) {
        const CaptainPtr captain = scene.AddFleet({other % 9 * 12 - 42, -45 - other / 9 * 18});
        captain->ships = {ShipOfClass(Eco::Ships()[other].id)};
        captain->heading = 0;
        SceneObject::Create("Consort").Add<Consort>(captain, scene.seat.fleet);
    }
    scene.Pass(8);
    for (const ShipPtr& ship : scene.seat.captain->ships)
        ship->Arm() = Loadout::Default(ship->cls, Role::Warship);
    // From ahead, so that the escorts are in the picture.
    scene.ShowDeck(165);
    scene.Frame(40);
}

void Frame(benchmark::State& state, int ships) {
    FleetScene scene({"galleon", "carrack", "caravel"}, {1280, 720});
    SetSail(scene, ships);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.Pixel(0, 0));
    }
    state.counters["draws"] = Gpu::Stats().draws;
    state.counters["triangles"] = Gpu::Stats().triangles;
    state.counters["ships"] =
        std::ranges::count_if(ShipVisual::All(), [](auto* ship) { return ship->ModelRoot(); });
}

void Update(benchmark::State& state, int ships) {
    FleetScene scene({"galleon", "carrack", "caravel"}, {1280, 720});
    SetSail(scene, ships);
    for (auto _ : state)
        scene.Pass(FleetScene::FrameSeconds, FleetScene::FrameSeconds);
}

void Timed(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(60)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Frame, no_ships, 0)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, three_ships, 3)->Apply(Timed);
BENCHMARK_CAPTURE(Frame, thirty_ships, 30)->Apply(Timed);
BENCHMARK_CAPTURE(Update, no_ships, 0)->Apply(Timed);
BENCHMARK_CAPTURE(Update, thirty_ships, 30)->Apply(Timed);

}  // namespace
}  // namespace Korvane
