// What the sea's sound and the soundtrack cost the main thread a frame, with the mixer's thread
// rendering as in a game without a sound card. The scene holds nothing else, so a frame's time is
// our audio work. "build_step_max_ms" is the main thread's time in the slowest frame of the clips'
// build after start-up, while workers synthesise them.
#include "audio/music/music_player.h"
#include "audio/sea/sea_audio.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "simulation/core/human_state.h"
#include "support/temp_profile.h"
#include "support/test_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace Korvane {
namespace {

constexpr double FrameSeconds = 1.0 / 60;

void Sound(benchmark::State& state, bool atSea) {
    TempProfile profile;
    Audio::Session sound({.output = Audio::Output::Loopback});
    TestWorld world;
    Seat& seat = world.AddHuman();
    WorldSim::I = &world.sim;
    world.sim.Player = seat.captain;
    HumanOf(seat).nationChosen = true;
    if (atSea) world.PutToSea(seat, seat.captain->pos + Vec2(0.5f, -0.5f));

    SeaAudio::Boot();
    MusicPlayer::Boot();
    // The main thread's own time, which a busy machine's other work does not inflate.
    const auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    };
    double slowest = 0;
    int frames = 0;
    while (!SeaAudio::MusicReady()) {
        const double began = threadSeconds();
        Scene::Update(FrameSeconds);
        Audio::Update();
        slowest = std::max(slowest, threadSeconds() - began);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the workers synthesise
    }
    int frame = 0;
    for (auto _ : state) {
        if (atSea) seat.captain->pos.x += 0.05f;  // she sails, so the shanties come
        Scene::Update(FrameSeconds);
        Audio::Update();
        ++frame;
    }
    state.counters["build_step_max_ms"] = slowest * 1000;
    state.counters["build_frames"] = frames;
    state.counters["mixer_pass_ms"] = Audio::MixerPassMs();
    Scene::Clear();
    WorldSim::I = nullptr;
}

BENCHMARK_CAPTURE(Sound, docked, false)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(Sound, at_sea, true)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace Korvane
