// The film of the arena's Grand Fleet Battle, twenty ships a side, at 1280x720 offscreen: the frame
// as the player sees it, and the film's own share of it. The battle is fought here by the host, as
// the server would, so that no server is needed. `shading_ms` is the processor time, a frame, of
// the software renderer's threads that fill the pixels, and `vertices` the vertices that it shades
// a frame.
//
//     build/release/bench/bench_battle_film [FRAMES] [off]     off: without the effects
//     build/release/bench/bench_battle_film shots DIR          close pictures of the gunfire
//
// The pictures look from beside the balls: one in flight, a strike on a hull and a miss, each at
// a few moments, and a ship that blows up, burns and sinks, asked of the effects as the film's
// damage does.
#include "battle/film/battle_film.h"
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"
#include "core/files.h"
#include "core/format.h"
#include "core/parse.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/sky/day_night.h"
#include "render/sky/sky_bodies.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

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

// The processor time of the software renderer's shading threads, which fill the pixels while this
// thread goes on: the pixels' work, which a busy machine stretches in wall-clock time but not here.
double ShadingMilliseconds() {
    double ticks = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos || line.find("(llvmpipe") == std::string::npos) continue;
        std::istringstream fields(line.substr(nameEnd + 2));
        std::string skipped;
        // After the name: the state and ten more fields, then the user and system times.
        for (int field = 0; field < 11; ++field)
            fields >> skipped;
        double user = 0, system = 0;
        fields >> user >> system;
        ticks += user + system;
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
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

int Run(int frames, bool effects) {
    const BattleRecording recording = Fight();
    BattleFilm::EffectsOn = effects;
    Window::Open({.title = "bench", .width = 1280, .height = 720, .offscreen = true});
    Gpu::Start();
    Gpu::CountShadedVertices(true);
    double t = StartS;
    BattleFilm::LiveRec = &recording;
    BattleFilm::LiveClock = [&t] { return t; };
    SceneObject::Create("BattleFilm").Add<BattleFilm>();

    std::vector<double> wall, cpu, scene, triangles, shaded;
    const auto frame = [&] {
        const auto started = std::chrono::steady_clock::now();
        const double cpuBefore = CpuMilliseconds();
        Scene::Update(FrameS);
        const double updated =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        // As the game's battle camera draws, without the branches its values leave out.
        SkyBodies::LeaveOutWhatIsOff(true);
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
    const double shadingBefore = ShadingMilliseconds();
    for (int i = 0; i < frames; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const auto [updated, used] = frame();
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());
        cpu.push_back(used);
        scene.push_back(updated);
        triangles.push_back(Gpu::Stats().triangles);
        shaded.push_back(Gpu::Stats().shadedVertices);
    }
    const double shading = (ShadingMilliseconds() - shadingBefore) / frames;
    std::printf(
        "%s\n",
        Format("effects={7} ships={0} frame_ms={1:0.00} p99_ms={2:0.00} cpu_ms={3:0.00} "
               "update_ms={4:0.00} draws={5} triangles={8:0} vertices={10:0} shading_ms={9:0.0} "
               "rss_mb={6:0}",
               recording.ships.size(), Percentile(wall, 0.5), Percentile(wall, 0.99),
               Percentile(cpu, 0.5), Percentile(scene, 0.5), Gpu::Stats().draws,
               Device::ResidentMegabytes(), effects ? "on" : "off", Percentile(triangles, 0.5),
               shading, Percentile(shaded, 0.5))
            .c_str());
    Scene::Clear();
    BattleFilm::LiveRec = nullptr;
    BattleFilm::LiveClock = nullptr;
    Gpu::Stop();
    Window::Close();
    return 0;
}

// The film at `t` seen from `eye`, looking at `at` (both in the film's frame), saved as NAME.png.
void Picture(BattleFilm& film, double& clock, double t, Vec3 eye, Vec3 at,
             const std::filesystem::path& file, const std::function<void()>& ask) {
    // The frames before it, so that the pieces thrown meanwhile fly.
    for (double s = std::max(clock, t - 1.5); s < t; s += FrameS) {
        clock = s;
        if (ask) ask();
        Scene::Update(FrameS);
        Scene::EndFrame();
    }
    clock = t;
    if (ask) ask();
    Scene::Update(FrameS);
    SceneObject& camera = film.Cam()->Object();
    camera.SetPosition(eye);
    camera.LookAt(at);
    // Drawn again, facing this camera; the pieces do not move at the same time.
    if (ask) ask();
    film.Effects()->Update(t, 720);
    Rendering::DrawCameras();
    WriteFileAtomic(file, Rendering::ReadScreen().EncodePng());
    Rendering::EndFrame();
    Scene::EndFrame();
    std::printf("%s t=%.2f quads=%d\n", file.string().c_str(), t, film.Effects()->Quads());
}

// From 30 m to the side of the line from a to b, 6 m up, looking at a.
Vec3 Beside(Vec3d a, Vec3d b, float away) {
    const Vec2 along =
        Normalized(Vec2(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y)));
    return {static_cast<float>(a.x) - along.y * away - along.x * 12,
            static_cast<float>(a.y) + along.x * away - along.y * 12, BattleFilm::SeaZ - 6};
}

int Shots(const std::filesystem::path& dir) {
    const BattleRecording recording = Fight();
    Window::Open({.title = "bench", .width = 1280, .height = 720, .offscreen = true});
    Gpu::Start();
    std::filesystem::create_directories(dir);
    // The sky of a late morning somewhere at sea, which the battle's sky then takes over.
    DayNight::FixedHour = 11;
    SceneObject& sky = SceneObject::Create("sky");
    sky.Add<Camera>().isMain = true;
    sky.SetPosition({18922, 13700, 0});  // off Portugal, in the world frame
    DayNight::Tick();
    sky.Destroy();
    Scene::EndFrame();
    double t = StartS;
    BattleFilm::LiveRec = &recording;
    BattleFilm::LiveClock = [&t] { return t; };
    BattleFilm& film = SceneObject::Create("BattleFilm").Add<BattleFilm>();
    for (int i = 0; i < 30; ++i) {
        Scene::Update(FrameS);
        Scene::EndFrame();
    }
    if (!film.Effects()) {
        std::printf("no effects: no ship models\n");
        return 1;
    }
    const auto& balls = film.Balls();
    const auto first = [&](auto&& wanted) -> const Battle::Director::DBall* {
        for (const auto& b : balls)
            if (b.t0 > t + 2 && wanted(b)) return &b;
        return nullptr;
    };
    using Battle::Director::DBall;
    const auto end = [](const DBall& b) { return Vec3(b.p1); };
    if (const DBall* b = first([](const DBall& d) { return d.dist > 120 && d.dist < 700; })) {
        for (const double u : {0.35, 0.6}) {
            Vec3d at = b->p0 + (b->p1 - b->p0) * u;
            at.z -= 4 * b->arc * u * (1 - u);
            Picture(film, t, b->t0 + u * b->tf, Beside(at, b->p1, 22) + Vec3(0, 0, at.z - 4),
                    Vec3(at), dir / Format("flight_{0:0.00}.png", u), {});
        }
    }
    if (const DBall* b = first([](const DBall& d) { return d.hit && d.pierce && !d.sail; })) {
        for (const double a : {0.05, 0.4, 2.5})
            Picture(film, t, b->t0 + b->tf + a, Beside(b->p1, b->p0, -28), end(*b),
                    dir / Format("pierce_{0:0.00}.png", a), {});
    }
    if (const DBall* b = first([](const DBall& d) { return d.hit && !d.pierce && d.ric; })) {
        Picture(film, t, b->t0 + b->tf + 0.05, Beside(b->p1, b->p0, -28), end(*b),
                dir / "glance.png", {});
    }
    if (const DBall* b = first([](const DBall& d) { return !d.hit; })) {
        for (const double a : {0.1, 0.5, 1.2})
            Picture(film, t, b->t0 + b->tf + a, Beside(b->p1, b->p0, 35), end(*b) + Vec3(0, 0, -2),
                    dir / Format("splash_{0:0.0}.png", a), {});
    }

    // A ship of the enemy blows up, and another burns and sinks: asked for as the film's damage
    // asks for them.
    const auto& ships = film.Ships();
    const auto foe = std::ranges::find_if(ships, [](const auto& s) { return s->s.team == 1; });
    if (foe != ships.end()) {
        Battle::Director::ShipObj& ship = **foe;
        const double at = t + 1;
        const Vec3 centre = ship.root->Position();
        const Vec3 eye = centre + Vec3(-90, -90, -25);
        bool blown = false;
        for (const double a : {0.15, 0.5, 1.5, 5.0})
            Picture(film, t, at + a, eye, centre + Vec3(0, 0, -15),
                    dir / Format("blast_{0:0.0}.png", a), [&] {
                        if (blown || t < at) return;
                        blown = true;
                        film.Effects()->AddBlast(at, {centre.x, centre.y, BattleFilm::SeaZ - 3}, {},
                                                 0.9f, true, 12);
                    });
    }
    const auto other = std::ranges::find_if(ships, [&](const auto& s) {
        return s->s.team == 1 && (foe == ships.end() || s.get() != foe->get());
    });
    if (other != ships.end()) {
        Battle::Director::ShipObj& ship = **other;
        const double from = t;
        const auto burn = [&] {
            const Vec3 c = ship.root->Position() + Vec3(0, 0, BattleFilm::SeaZ);
            const float clk = static_cast<float>(t - from);
            auto* fx = film.Effects();
            for (int i = 0; i < 5; ++i)
                fx->BurnAt(c + Vec3(-8 + 4 * i, 2 * (i % 2), -4.5f), Vec3(0), 1.7f);
            fx->SinkAt(0, c + Vec3(0, 0, -5), 2.5f, clk, 7 * ship.s.id + 1);
            fx->SinkAt(1, c + Vec3(6, 3, 0), 1.6f, clk, 7 * ship.s.id + 2);
            fx->SinkAt(2, c + Vec3(-5, -3, 0), 1.6f, clk, 7 * ship.s.id + 3);
            fx->SinkAt(3, c + Vec3(2, 4, -2), 1.2f, clk, 7 * ship.s.id + 4);
        };
        const Vec3 centre = ship.root->Position() + Vec3(0, 0, BattleFilm::SeaZ);
        for (const double a : {3.0, 9.0})
            Picture(film, t, from + a, centre + Vec3(-32, -32, -9), centre + Vec3(0, 0, -6),
                    dir / Format("burn_{0:0}.png", a), burn);
    }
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
    if (argc > 2 && std::string_view(argv[1]) == "shots") return Korvane::Shots(argv[2]);
    return Korvane::Run(argc > 1 ? Korvane::ParseInt(argv[1]) : 300,
                        !(argc > 2 && std::string_view(argv[2]) == "off"));
}
