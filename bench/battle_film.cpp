// The film of the arena's Grand Fleet Battle, twenty ships a side, at 1280x720 offscreen: the frame
// as the player sees it, and the film's own share of it. The battle is fought here by the host, as
// the server would, so that no server is needed.
//
//     build/release/bench/bench_battle_film [FRAMES]
#include "battle/film/battle_film.h"
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"
#include "core/format.h"
#include "core/parse.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Korvane {
namespace {

using Battle::Director::BattleFilm;
using Battle::Director::BattleRecording;

constexpr int GrandFleet = 5;
constexpr int Turns = 3;
constexpr double StartS = 20;  // the fleets close in
constexpr double FrameS = 1.0 / 30;

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

BattleRecording Fight() {
    Battle::BattleHost host(Battle::MakeScenario(GrandFleet, 7)->setup);
    BattleRecording recording;
    for (int turn = 0; turn < Turns && !host.Over(); ++turn)
        recording.Append(host.NextSegment());
    return recording;
}

int Run(int frames) {
    const BattleRecording recording = Fight();
    Window::Open({.title = "bench", .width = 1280, .height = 720, .offscreen = true});
    Gpu::Start();
    double t = StartS;
    BattleFilm::LiveRec = &recording;
    BattleFilm::LiveClock = [&t] { return t; };
    SceneObject::Create("BattleFilm").Add<BattleFilm>();

    std::vector<double> wall, cpu, scene;
    const auto frame = [&] {
        const auto started = std::chrono::steady_clock::now();
        const double cpuBefore = CpuMilliseconds();
        Scene::Update(FrameS);
        const double updated =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        Rendering::DrawCameras();
        Rendering::EndFrame();
        Scene::EndFrame();
        Window::Present();
        t += FrameS;
        return std::pair(updated, CpuMilliseconds() - cpuBefore);
    };
    // Shaders compile and models are built in the first frames.
    for (int i = 0; i < 30; ++i)
        frame();
    for (int i = 0; i < frames; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const auto [updated, used] = frame();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());
        cpu.push_back(used);
        scene.push_back(updated);
    }
    std::printf("%s\n", Format("ships={0} frame_ms={1:0.00} p99_ms={2:0.00} cpu_ms={3:0.00} "
                               "update_ms={4:0.00} draws={5} rss_mb={6:0}",
                               recording.ships.size(), Percentile(wall, 0.5),
                               Percentile(wall, 0.99), Percentile(cpu, 0.5), Percentile(scene, 0.5),
                               Gpu::Stats().draws, Device::ResidentMegabytes())
                            .c_str());
    Scene::Clear();
    BattleFilm::LiveRec = nullptr;
    BattleFilm::LiveClock = nullptr;
    Gpu::Stop();
    Window::Close();
    return 0;
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    return Korvane::Run(argc > 1 ? Korvane::ParseInt(argv[1]) : 300);
}
