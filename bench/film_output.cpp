// What a film of a recording costs a frame, made as film mode makes it: the arena's Grand Fleet
// Battle, twenty ships a side, at 960x540 offscreen, each frame drawn, read back and written as a
// JPEG picture; then the same frames shown only, without pictures; then the archive packed.
//
//     build/release/bench/bench_film_output [FRAMES] [FOLDER]
//
// FOLDER keeps the archive, for comparing the pictures of two builds.
#include "battle/film/battle_film.h"
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"
#include "core/format.h"
#include "core/parse.h"
#include "engine/platform/window.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace Korvane {
namespace {

using Battle::Director::BattleFilm;

constexpr int GrandFleet = 5;
constexpr int Turns = 3;
constexpr double StartS = 20;  // the fleets close in
constexpr int Fps = 25;

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

Path WriteRecording(const Path& folder) {
    Battle::BattleHost host(Battle::MakeScenario(GrandFleet, 7)->setup);
    const Path file = folder / "grand_fleet.jsonl";
    std::ofstream out(file);
    for (int turn = 0; turn < Turns && !host.Over(); ++turn)
        out << host.NextSegment() << '\n';
    return file;
}

// Median milliseconds of a frame, with the film's pictures or without.
double Film(const Path& recording, const Path& out, int frames, bool pictures) {
    BattleFilm::BatchDefer = true;
    SceneObject& object = SceneObject::Create("BattleFilm");
    BattleFilm& film = object.Add<BattleFilm>();
    BattleFilm::BatchDefer = false;
    film.RecPath = recording;
    film.Fps = Fps;
    film.StartT = StartS;
    film.MaxT = static_cast<double>(frames + 5) / Fps;
    if (pictures) film.dumpDir = out / "frames";
    film.StartFilm();

    std::vector<double> times;
    for (int i = 0; i < frames + 20 && !BattleFilm::Done; ++i) {
        const auto started = std::chrono::steady_clock::now();
        Scene::Update(1.0 / Fps);
        Rendering::DrawCameras();
        Rendering::EndFrame();
        Scene::EndFrame();
        Window::Present();
        // Shaders compile and models are built in the first frames.
        if (i >= 10) times.push_back(Milliseconds(started));
    }
    object.Destroy();
    Scene::EndFrame();
    return Median(times);
}

int Run(int frames, const std::optional<Path>& keep) {
    const Path folder = std::filesystem::temp_directory_path() /
                        ("bench_film_output_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const Path recording = WriteRecording(folder);
    Window::Open({.title = "bench", .width = 960, .height = 540, .offscreen = true});
    Gpu::Start();

    const double shown = Film(recording, folder, frames, false);
    const auto packing = std::chrono::steady_clock::now();
    const double made = Film(recording, folder, frames, true);
    // The last frame runs the end of the film, which packs the archive; the median leaves it out.
    const double packed = Milliseconds(packing);
    const auto size = std::filesystem::file_size(folder / "frames.zip");
    std::printf("%s\n",
                Format("Grand Fleet Battle, {0} frames at 960x540: a frame with its picture "
                       "{1:0.0} ms, shown only {2:0.0} ms; {3} frames and their archive "
                       "{4:0.0} s, {5:0.0} kB a picture",
                       frames, made, shown, frames, packed / 1000,
                       static_cast<double>(size) / frames / 1024)
                    .c_str());
    if (keep) {
        std::filesystem::create_directories(*keep);
        std::filesystem::copy_file(folder / "frames.zip", *keep / "frames.zip",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace
}  // namespace Korvane

int main(int argc, char** argv) {
    const int frames = argc > 1 ? Korvane::TryParseInt(argv[1]).value_or(200) : 200;
    std::optional<Korvane::Path> keep;
    if (argc > 2) keep = argv[2];
    return Korvane::Run(std::max(frames, 10), keep);
}
