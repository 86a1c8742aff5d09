// What the battle's HUD costs over the arena's Grand Fleet Battle, twenty ships a side, at
// 1280x720 offscreen, in each overlay mode: its own share of the GUI pass (`hud_ms`), the draws,
// and the allocations of a frame. The battle is fought here by the host, as the server would.
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"
#include "battle/live/battle_live.h"
#include "battle/live/battle_overlay.h"
#include "core/clock.h"
#include "engine/gui/drawn_texts.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/allocations.h"
#include "support/offscreen_engine.h"

#include <benchmark/benchmark.h>

namespace Korvane {
namespace {

using Battle::Director::BattleLive;
using Battle::Director::BattleOverlay;
using Battle::Director::BattleRecording;

constexpr int GrandFleet = 5;
constexpr int Turns = 2;
constexpr double AtS = 40;  // the fleets have closed

const BattleRecording& Fought() {
    static const BattleRecording recording = [] {
        Battle::BattleHost host(Battle::MakeScenario(GrandFleet, 7)->setup);
        BattleRecording fought;
        for (int turn = 0; turn < Turns && !host.Over(); ++turn)
            fought.Append(host.NextSegment());
        return fought;
    }();
    return recording;
}

void Hud(benchmark::State& state) {
    OffscreenEngine engine;
    Gui::RecordTexts = false;
    const BattleRecording& rec = Fought();
    // A session that takes orders, so that the whole panel is up.
    BattleLive::I = std::make_unique<BattleLive>();
    BattleLive::I->contact = true;
    BattleLive::I->built = true;
    BattleLive::I->playing = true;
    BattleLive::I->tPlay = 12;
    BattleLive::I->send = [](std::string) {};

    // Over the middle of both fleets, from the south and above.
    Vec2 middle{0};
    for (const auto& ship : rec.ships) {
        const auto pose = rec.PoseAt(ship.id, AtS);
        middle += Vec2(pose.x, pose.y) / static_cast<float>(rec.ships.size());
    }
    SceneObject& eye = SceneObject::Create("camera");
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = 55;
    camera.farPlane = 5000;
    eye.SetPosition({middle.x, middle.y - 700, -240});
    eye.LookAt({middle.x, middle.y, 10});
    BattleOverlay* hud = BattleOverlay::AttachTo(eye, &rec, &camera, [] { return AtS; });
    BattleOverlay::SetOverlayMode(static_cast<int>(state.range(0)));
    hud->TapEnemy(rec.ships.back().id);  // brackets round a fleet
    hud->TapEnemy(rec.ships.back().id);  // and a reticle

    // Timed between the layers just under and just over the HUD, which repaint before and
    // after it.
    Stopwatch watch;
    double hudMs = 0;
    const GuiLayer under(BattleOverlay::Depth + 1, [&] {
        if (Gui::Repainting()) watch.Restart();
    });
    const GuiLayer over(BattleOverlay::Depth - 1, [&] {
        if (Gui::Repainting()) hudMs += watch.Milliseconds();
    });
    engine.Frame(3);
    hudMs = 0;
    const long allocationsBefore = allocations;
    for (auto _ : state)
        engine.Frame();
    state.counters["hud_ms"] = {hudMs, benchmark::Counter::kAvgIterations};
    state.counters["allocations"] = {static_cast<double>(allocations - allocationsBefore),
                                     benchmark::Counter::kAvgIterations};
    state.counters["draws"] = Gpu::Stats().draws;
    BattleLive::I.reset();
    Scene::Clear();
}
BENCHMARK(Hud)->ArgName("overlay")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Korvane
