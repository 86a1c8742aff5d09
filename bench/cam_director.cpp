// The camera director's own cost, on three turns of the arena's Grand Fleet Battle (twenty ships a
// side) fought here by the host: the plan when the film starts and after each segment, and the
// camera of one frame, cutting and smoothing or flying the drone.
//
//     build/release/bench/bench_cam_director
#include "battle/film/cam_director.h"
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"

#include <benchmark/benchmark.h>

namespace Korvane::Battle::Director {
namespace {

constexpr int GrandFleet = 5;
constexpr int Turns = 3;
constexpr double FrameS = 1.0 / 30;

struct Fought {
    BattleRecording recording;
    std::vector<DBall> balls;
};

const Fought& Battle() {
    static const Fought fought = [] {
        BattleHost host(MakeScenario(GrandFleet, 7)->setup);
        Fought out;
        for (int turn = 0; turn < Turns && !host.Over(); ++turn)
            out.recording.Append(host.NextSegment());
        out.balls = BallsOf(out.recording);
        return out;
    }();
    return fought;
}

void Plan(benchmark::State& state) {
    const Fought& f = Battle();
    for (auto _ : state)
        benchmark::DoNotOptimize(BattleCamDirector(f.recording, f.balls, true).Shots().size());
    state.counters["balls"] = static_cast<double>(f.balls.size());
    state.counters["ships"] = static_cast<double>(f.recording.ships.size());
}
BENCHMARK(Plan)->Unit(benchmark::kMillisecond);

void Rebuild(benchmark::State& state) {
    const Fought& f = Battle();
    BattleCamDirector director(f.recording, f.balls, true);
    double lock = 20;
    for (auto _ : state) {
        director.Rebuild(lock);
        lock = lock > 80 ? 20 : lock + 0.5;
    }
}
BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond);

// One frame's camera, over the whole battle at 30 frames a second.
void Frame(benchmark::State& state) {
    const Fought& f = Battle();
    BattleCamDirector::FpvDroneMode = state.range(0) != 0;
    BattleCamDirector director(f.recording, f.balls, true);
    double t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(director.Update(t).px);
        t += FrameS;
        if (t > f.recording.Duration()) t = 0;
    }
    BattleCamDirector::FpvDroneMode = false;
}
BENCHMARK(Frame)->Arg(0)->Arg(1)->ArgNames({"drone"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Korvane::Battle::Director
