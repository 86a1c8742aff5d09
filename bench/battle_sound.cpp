// An arena battle heard as the player hears it, from the battle camera: the film plays a battle
// that the host fights here, the battle's sound follows it, and the mix goes frame by frame from
// the loopback device into a WAV file. Beside it go the film's events and what the recorder wrote
// down, with the distance from the camera and the gain heard there, and the main thread's
// processor time spent on the battle's sound per frame.
//
//     build/release/bench/bench_battle_sound [--scenario 3] [--seconds 90] [--wav FILE]
//                                            [--events FILE] [--full] [--draw]
//
// The film reports shots, flights and impacts itself. Until it reports blasts, sinkings and
// falling masts too, this program reports them as the recording shows them, and marks them so.
#include "audio/battle/battle_audio.h"
#include "audio/battle/battle_audio_rec.h"
#include "battle/film/battle_film.h"
#include "battle/host/battle_host.h"
#include "battle/host/scenarios.h"
#include "core/command_line.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace Korvane {
namespace {

using Battle::Director::BattleAudio;
using Battle::Director::BattleAudioRec;
using Battle::Director::BattleFilm;
using Battle::Director::BattleRecording;
using Battle::Director::FilmSounds;
using Battle::Director::RecPose;

// The battle is fought to a recording first, and then replayed at a fixed 30 frames a second on a
// clock that Run alone moves. In each frame the film reports through Tap, which notes the event
// and hands it to the battle's sound; StandIns then adds what the recording shows, and one frame's
// worth of samples is taken from the mixer. Film, recorder and Tap read the same clock, so their
// times can be compared. After the last frame the recorder's sounds are matched with the camera's
// stored places and merged with Tap's lines by time.
constexpr double FrameS = 1.0 / 30;
constexpr int Rate = 44100;

// Sorts its own copy, so the caller's frame order survives. With 100 values a share of 0.5 picks
// index 50, and a share of 1 would pick 100, which is held to 99, the maximum. An empty list gives
// 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

// Whole segments are appended, so the recording may run past the seconds asked for, and it is
// shorter if the battle ends first. The seed is fixed, so runs of one scenario start from the same
// setup.
BattleRecording Fight(int scenario, double seconds) {
    Battle::BattleHost host(Battle::MakeScenario(scenario, 7)->setup);
    BattleRecording recording;
    while (!host.Over() && recording.Duration() < seconds)
        recording.Append(host.NextSegment());
    return recording;
}

// Hears what the film tells, writes it down, and passes it on.
struct Tap final : FilmSounds {
    // The three pointers are borrowed from Run and must be set before the film gets this object,
    // since the callbacks use them unchecked.
    BattleAudio* audio = nullptr;
    const double* t = nullptr;
    const SceneObject* camera = nullptr;
    std::vector<std::string> lines;
    // Also read by StandIns, which keeps quiet about explosions and sinkings once the film has
    // reported one itself.
    std::map<std::string, int> counts;

    // The distance is taken now, from the camera's present place. The line must begin with the
    // time, because Run sorts the lines by that number.
    void Note(std::string_view what, Vec3 at, std::string_view more = {}) {
        ++counts[std::string(what)];
        const float d = glm::distance(camera->Position(), at);
        lines.push_back(Format("{0:0.000} film {1} at ({2:0},{3:0}) {4:0} m {5}", *t, what, at.x,
                               at.y, d, more));
    }
    void Shot(Vec3 muzzle, int pounds, int ammo) override {
        Note("shot", muzzle, Format("{0} lb ammo {1}", pounds, ammo));
        audio->Shot(muzzle, pounds, ammo);
    }
    // Flights are counted but get no line of their own; the call brings a handle to the ball, not
    // a place.
    void BallStart(Handle<SceneObject> ball, int pounds, int ammo) override {
        ++counts["flight"];
        audio->BallStart(ball, pounds, ammo);
    }
    void ImpactEx(Vec3 at, int kind, bool pierce, int pounds, int ammo, double thickCm) override {
        // Kind 0 is noted as a splash and any other kind as a hit.
        Note(kind == 0 ? "splash" : "hit", at,
             Format("kind {0} pierce {1} {2} lb {3} cm", kind, pierce ? 1 : 0, pounds, thickCm));
        audio->ImpactEx(at, kind, pierce, pounds, ammo, thickCm);
    }
    void Explosion(Vec3 at, double scale, int barrels) override {
        Note("explosion", at, Format("scale {0} barrels {1}", scale, barrels));
        audio->Explosion(at, scale, barrels);
    }
    void SinkStart(Vec3 at, int kind, double hullLength) override {
        Note("sink", at, Format("kind {0} hull {1} m", kind, hullLength));
        audio->SinkStart(at, kind, hullLength);
    }
    // Passed on without a note or a count, so crew calls do not show up among the film's events.
    void Crew(int shipId, Vec3 at, bool reloadToo) override { audio->Crew(shipId, at, reloadToo); }
};

// What the recording shows that the film does not report yet: magazines blowing up, ships going
// down and masts falling.
struct StandIns {
    // Ships already dealt with, by id, so that a state which lasts for many frames is told once.
    std::set<int> blown, sunk;
    std::map<int, int> masts;

    void Step(BattleFilm& film, Tap& tap, double t) {
        const BattleRecording& rec = *film.Rec();
        for (const auto& ship : film.Ships()) {
            if (!ship || !ship->root) continue;
            const int id = ship->s.id;
            const RecPose pose = rec.PoseAt(id, t);
            const Vec3 at = ship->root->Position();
            if (pose.exploded && blown.insert(id).second && !tap.counts.contains("explosion"))
                Stand(
                    tap, "explosion", [&] { tap.audio->Explosion(at, 1.3, 0); }, at);
            // A negative lostT counts as not lost. The id goes into the set only after the time
            // test has passed; inserted earlier, it would use up the ship's one sinking before its
            // moment.
            if (ship->lostT >= 0 && ship->lostT <= t && sunk.insert(id).second &&
                !tap.counts.contains("sink"))
                Stand(
                    tap, "sink", [&] { tap.audio->SinkStart(at, pose.exploded ? 2 : 1, 36); }, at);
            // Leaves the bits that are set now and were not in the frame before: 0110 after 0010
            // gives 0100. Two masts lost in the same frame make one sound.
            const int fallen = pose.mastMask & ~masts[id];
            if (fallen && masts.contains(id) && !tap.counts.contains("mast"))
                Stand(
                    tap, "mast", [&] { tap.audio->ImpactEx(at, 3, true, 32, 1, 30); }, at);
            masts[id] = pose.mastMask;
        }
    }
    template <class Play>
    static void Stand(Tap& tap, std::string_view what, Play play, Vec3 at) {
        const float d = glm::distance(tap.camera->Position(), at);
        tap.lines.push_back(
            Format("{0:0.000} recording {1} at ({2:0},{3:0}) {4:0} m (reported "
                   "for the film)",
                   *tap.t, what, at.x, at.y, d));
        ++tap.counts[std::string("recording ") + std::string(what)];
        play();
    }
};

int Run(int scenario, double seconds, const Path& wav, const Path& eventsFile, bool full,
        bool draw) {
    Log::SetConsoleLevel(Log::Level::Warning);
    // Ten seconds more than will be played, so the replay stops short of the recording's end
    // unless the battle itself is over sooner.
    const BattleRecording recording = Fight(scenario, seconds + 10);
    Window::Open({.title = "bench", .width = 1280, .height = 720, .offscreen = true});
    Gpu::Start();
    Audio::Start({.output = Audio::Output::Manual, .rate = Rate});
    Audio::MaxVoices = 64;
    BattleAudio::Light = !full;
    BattleAudio::Timing = true;

    // Captured by reference in the clocks below and pointed to by Tap: moving this one variable
    // moves them all.
    double t = 0;
    BattleAudioRec rec;
    rec.Clock = [&t] { return t; };
    BattleAudio::Rec = &rec;
    BattleFilm::LiveRec = &recording;
    BattleFilm::LiveClock = [&t] { return t; };
    BattleFilm& film = SceneObject::Create("BattleFilm").Add<BattleFilm>();
    // One frame at time zero, before the film is asked for its camera, which the battle's sound is
    // created on.
    Scene::Update(FrameS);
    Scene::EndFrame();
    if (!film.Cam()) {
        std::fprintf(stderr, "the film made no camera\n");
        return 1;
    }
    SceneObject& camera = film.Cam()->Object();
    // SpentMs is a running total, so the cost of setting up is taken as a difference and kept
    // apart from the frames' figures.
    const double beforeSetUp = BattleAudio::SpentMs;
    BattleAudio& audio = BattleAudio::Create(camera, &film);
    const double setUpMs = BattleAudio::SpentMs - beforeSetUp;
    Tap tap;
    tap.audio = &audio;
    tap.t = &t;
    tap.camera = &camera;
    // Handed over only now that Tap's pointers are filled.
    BattleFilm::Sounds = &tap;
    StandIns standIns;

    std::vector<float> mix;
    std::vector<double> spent, frameMs;
    std::vector<Vec3> cameraAt, cameraRight;
    // Cut to the shorter of the time asked for and the recording: 90 s give 2700 frames. Each
    // takes 44100 / 30 = 1470 samples for each of two channels, hence the reserve below.
    const int frames = static_cast<int>(std::min(seconds, recording.Duration()) / FrameS);
    mix.reserve(static_cast<size_t>(frames) * 1470 * 2);
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame with index 0 is at 1/30 s, not at zero.
        t += FrameS;
        const double before = BattleAudio::SpentMs;
        const auto began = std::chrono::steady_clock::now();
        Scene::Update(FrameS);
        standIns.Step(film, tap, t);
        if (draw) {
            Rendering::DrawCameras();
            Rendering::EndFrame();
        }
        Scene::EndFrame();
        if (draw) Window::Present();
        Audio::Update();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                .count());
        spent.push_back(BattleAudio::SpentMs - before);
        rec.SampleHums(t);
        // Kept for each frame because the recorder's events are judged after the loop, when the
        // camera itself stands at its last place.
        cameraAt.push_back(camera.Position());
        cameraRight.push_back(camera.Right());
        const std::vector<float> pass = Audio::Render(static_cast<int>(Rate * FrameS));
        mix.insert(mix.end(), pass.begin(), pass.end());
    }
    Audio::WriteWav(wav, mix, Rate, 2);

    std::vector<std::string> lines = tap.lines;
    for (const BattleAudioRec::Ev& ev : rec.Events) {
        // Held within the stored frames at both ends, so an event stamped after the last one uses
        // the last camera place.
        const size_t frame =
            std::min(cameraAt.size() - 1, static_cast<size_t>(std::max(0.0, ev.t / FrameS)));
        const float d = glm::distance(cameraAt[frame], ev.pos);
        const float heard = ev.vol * BattleAudio::Rolloff(ev.min, ev.max, d) * rec.Master;
        // The share of the distance that lies to the camera's right: 3 m to the right at a
        // distance of 10 m gives 0.3, so "right". The floor of 1 m avoids a division by zero for a
        // sound at the camera itself.
        const float side =
            glm::dot(ev.pos - cameraAt[frame], cameraRight[frame]) / std::max(d, 1.0f);
        const char* where = side > 0.2f ? "right" : side < -0.2f ? "left" : "ahead or behind";
        lines.push_back(
            Format("{0:0.000} sound {1} at ({2:0},{3:0}) {4:0} m vol {5:0.00} heard "
                   "{6:0.000} {7}",
                   ev.t, ev.clip->Name(), ev.pos.x, ev.pos.y, d, ev.vol, heard, where));
    }
    // Lines with equal times keep their order, so an event stands before the sound it set off.
    // Each line must start with a number, or stod throws.
    std::ranges::stable_sort(lines, [](const std::string& a, const std::string& b) {
        return std::stod(a.substr(0, a.find(' '))) < std::stod(b.substr(0, b.find(' ')));
    });
    std::ofstream out(eventsFile);
    for (const std::string& line : lines)
        out << line << '\n';

    std::printf(
        "%s\n",
        Format("scenario={0} ships={1} seconds={2:0.0} light={3} sounds={4} hums={5} "
               "spent_ms median={6:0.000} p99={7:0.000} max={8:0.000} frame_ms "
               "median={9:0.00} p99={10:0.00}",
               scenario, recording.ships.size(), frames * FrameS, !full ? 1 : 0, rec.Events.size(),
               rec.Hums.size(), Percentile(spent, 0.5), Percentile(spent, 0.99),
               Percentile(spent, 1), Percentile(frameMs, 0.5), Percentile(frameMs, 0.99))
            .c_str());
    std::printf("set-up %.1f ms\n", setUpMs);
    const auto worst = std::ranges::max_element(spent);
    // Index 0 is the frame at 1/30 s, hence the one added: index 29 is 1.000 s.
    std::printf("frames over 1 ms: %d; the worst, %.3f ms, at %.3f s\n",
                static_cast<int>(std::ranges::count_if(spent, [](double ms) { return ms > 1; })),
                *worst, (static_cast<double>(worst - spent.begin()) + 1) * FrameS);
    for (size_t i = 0; i < spent.size(); ++i) {
        if (spent[i] > 1) std::printf("  %.3f s: %.3f ms\n", (i + 1) * FrameS, spent[i]);
    }
    for (const auto& [what, count] : tap.counts)
        std::printf("  %s: %d\n", what.c_str(), count);
    std::printf("mix in %s, events in %s\n", wav.c_str(), eventsFile.c_str());

    // These statics point to locals of this function and must be cleared before it returns. Tap
    // goes first, so that nothing is reported to it while the scene is cleared; the recording and
    // the clock stay until the film is gone.
    BattleFilm::Sounds = nullptr;
    Scene::Clear();
    BattleAudio::Rec = nullptr;
    BattleFilm::LiveRec = nullptr;
    BattleFilm::LiveClock = nullptr;
    Audio::Stop();
    Gpu::Stop();
    Window::Close();
    return 0;
}

}  // namespace
}  // namespace Korvane

// An exit code from the parser ends the program before any battle is fought; without one the run
// goes on with the checked values.
int main(int argc, char** argv) {
    using namespace Korvane;
    int scenario = 3;
    double seconds = 90;
    std::string wav = "battle_sound.wav";
    std::string events = "battle_sound_events.txt";
    bool full = false, draw = false;
    CLI::App commandLine("Plays an arena battle's sound into a WAV file.", "bench_battle_sound");
    commandLine.add_option("--scenario", scenario)->check(CLI::Range(1, 6));
    commandLine.add_option("--seconds", seconds)->check(CLI::Range(1.0, 1200.0));
    commandLine.add_option("--wav", wav);
    commandLine.add_option("--events", events);
    commandLine.add_flag("--full", full, "the full set, as a film without a live battle has it");
    commandLine.add_flag("--draw", draw, "draw each frame too, and time it");
    if (const auto exitCode = ParseCommandLine(commandLine, argc, argv)) return *exitCode;
    return Run(scenario, seconds, wav, events, full, draw);
}
