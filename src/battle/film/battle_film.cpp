/*
 * Runs the film of a battle: it boots once from a live session, a caller's recording or a file,
 * then steps frame by frame. Boot builds the world and ships, then the effects, ball flights and
 * camera. Each frame first settles the film time, takes in whatever the recording has gained, and
 * moves ships, wreckage and balls before the camera, effects, sea and sky that depend on them. The
 * recording is held by pointer and must outlive its use here, and what the film creates goes into
 * a list that is emptied when the component is destroyed.
 */
#include "battle/film/battle_film.h"

#include "battle/film/film_camera.h"

#include "core/clock.h"
#include "core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "render/ships/ship_visual.h"
#include "render/ships/ship_wake.h"
#include "render/sky/day_night.h"
#include "render/sky/shown_ships.h"
#include "render/sky/water_reflections.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

namespace Korvane::Battle::Director {
namespace {

double RealSeconds() {
    using namespace std::chrono;
    // Set at the first call, so times count from then and only their differences matter.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

constexpr int TimingEvery = 100;  // frames between two lines of the film's own cost

}  // namespace

BattleFilm::BattleFilm() = default;
BattleFilm::~BattleFilm() = default;

// Boots at the first call only; a later one swaps the recording and clock but builds no ships
// anew.
void BattleFilm::PlayFor(const BattleRecording& recording, std::function<double()> clockFn) {
    rec = &recording;
    clock = std::move(clockFn);
    if (!booted) Boot();
}

void BattleFilm::OnCreate() {
    // The caller fills in the fields first and boots the film itself.
    if (BatchDefer) return;
    if (LiveRec) {
        live = true;
        rec = LiveRec;
        clock = LiveClock;
        Boot();
    }
}

void BattleFilm::Boot() {
    booted = true;
    Done = false;
    if (live) LiveInstance = this;
    // Must be worked out before rec is pointed at fileRec below, since a null rec is what marks a
    // film of a file.
    const bool fromFile = !live && !rec;
    if (fromFile && !batch) BallSlow = BallSlowFilm;
    cfg = LoadFilmConfig();
    rnd = Random(7);
    if (fromFile) {
        fileRec = BattleRecording::ParseFile(ReadFile(RecPath));
        rec = &fileRec;
    }
    // The recording's own pace holds for every ball of the film from the start, those of its first
    // segment as much as those of later ones, and whether the effects are drawn or not.
    if (rec && rec->ballSlow > 0) BallSlow = static_cast<float>(rec->ballSlow);
    if (!dumpDir.empty()) {
        // Deletes everything already in the folder, so pictures of an earlier run cannot mix with
        // these.
        std::filesystem::remove_all(dumpDir);
        std::filesystem::create_directories(dumpDir);
    }
    BuildWorld();
    BuildShips();
    RecoilSetup(true);
    if (!dumpDir.empty() && cam) {
        dumpRt = RenderTexture::Create(dumpW, dumpH);
        cam->target = dumpRt;
        cam->SetEnabled(false);
    }
    BuildEffects();
    // The camera does not exist yet, so this call only sets the loss times and builds the ball
    // flights.
    LiveAppended();
    const std::string fileName = RecPath.filename().string();
    smokeTest = fromFile && fileName.starts_with("smoketest");
    if (smokeTest) {
        StartT = 0;
        MaxT = fileName.find("salvo") != std::string::npos ? 24 : 13;
    }
    camera = std::make_unique<FilmCamera>(*this);
    const BattleCamDirector* director = camera->Director();
    // Holds only when the caller set neither a start nor a length. A director who shows from 5 s
    // and ends at 65 s gives StartT 5 and MaxT 60, so the film stops past 65 s.
    if (fromFile && director && StartT <= 0 && MaxT <= 0) {
        StartT = director->T0Show;
        MaxT = director->Dur - director->T0Show;
        Log::Info("[BattleFilm] director: film from t={0:0.0} to {1:0.0}", director->T0Show,
                  director->Dur);
    }
    // The first picture may be drawn before the first frame step: it shows the director's shot.
    UpdateCamera();
    lastReal = RealSeconds();
    Log::Info("[BattleFilm] {0} ships, {1} frames, {2} balls, {3} fps, ball flight x{4}",
              ships.size(), rec ? rec->times.size() : 0, balls.size(), Fps, BallSlow);
    if (live && LiveBooted) LiveBooted(*this);
}

// In batch mode the caller steps the frames, and running them here too would advance the film
// twice.
void BattleFilm::Update() {
    if (booted && !batch) Frame();
}

void BattleFilm::PrimeShaders() const {
    if (effects) effects->PrimeShaders();
    // Ships that share a model prime its shaders once.
    std::set<const ShipModel*> primed;
    for (const auto& ship : ships) {
        if (const ShipBody* body = ship->visual ? ship->visual->Body() : nullptr;
            body && primed.insert(&body->model).second)
            body->PrimeShaders();
    }
}

void BattleFilm::Frame() {
    if (Done || !rec) return;
    const auto started = std::chrono::steady_clock::now();
    simU += SimDt();
    // A film of a file runs by its frame count: the first frame shows StartT.
    const bool counted = !live && !clock;
    // At 25 frames a second, speed 1 and StartT 10, frame 0 shows 10 s and frame 50 shows 12 s. A
    // clock's time is held at 0 or above.
    tNow = counted ? frame * Speed / Fps + StartT : std::max(0.0, clock ? clock() : 0.0);
    ++frame;
    if (counted && (tNow > rec->Duration() + 4 || (MaxT > 0 && tNow > StartT + MaxT))) {
        return Finish();
    }
    // Taken in before the ships move, so that this frame already knows of new losses and volleys.
    if (rec->Version != recVersion) LiveAppended();

    UpdateShips();
    // The count has already gone up, so 1 is the first frame.
    if (frame == 1) PrimeShaders();
    if (batch) BatchShipTick();
    // Masts, wreckage and balls in flight are posed here, after the ships that carry them.
    UpdateMastFalls();
    UpdateDebris();
    UpdateFloats();
    UpdateBalls();
    UpdateFx();
    UpdateCamera();
    ShowNearParts();
    const double pixelHeight = FramePixelHeight();
    if (effects) effects->Update(tNow, pixelHeight > 0 ? pixelHeight : Screen::Height());
    FollowWithSea();
    FeedReflections();
    if (live) {
        SeaCurveUpdate();
        DayNight::TickBattle(cam.Get());
    } else if (counted) {
        // A film of a file is lit by the battle's sky too, or its sea would be black.
        DayNight::TickBattle(cam.Get());
    }
    // Less one, so that the pictures count from 0.
    if (dumpRt) DumpFrame(frame - 1);

    // Summed over 100 frames and then averaged: 250 ms in all is logged as 2.50 ms a frame.
    swMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
    if (frame % TimingEvery == 0) {
        const double real = RealSeconds();
        Log::Info(
            "[BattleFilm] frame {0} t={1:0.0}: my code {2:0.00} ms/frame, wall {3:0.0} "
            "ms/frame",
            frame, tNow, swMs / TimingEvery, (real - lastReal) * 1000 / TimingEvery);
        swMs = 0;
        lastReal = real;
    }
}

void BattleFilm::OnDestroy() {
    RecoilSetup(false);
    // Matches the films that Frame lights: live ones and those of a file. One run by a caller's
    // clock never set the battle sky.
    if (live || (!clock && booted)) DayNight::BatOff();
    // Leaves the pointer alone when another film has taken it over.
    if (LiveInstance == this) LiveInstance = nullptr;
    effects.reset();
    camera.reset();
    falls.clear();
    debris.clear();
    floats.clear();
    active.clear();
    ballPool.clear();
    for (Handle<SceneObject>& object : made) {
        // An object may already be gone, as when the scene destroyed it first.
        if (object) object->Destroy();
    }
    made.clear();
}

void BattleFilm::LiveAppended() {
    if (!rec) return;
    recVersion = rec->Version;
    for (auto& ship : ships)
        ship->lostT = rec->LostTime(ship->s.id);
    // The flag covers a recording without volleys, whose count of 0 equals the initial
    // builtVolleys and would otherwise never be built.
    if (rec->volleys.size() != builtVolleys || !flightsBuilt) BuildFlights();
    if (camera) camera->Appended();
}

void BattleFilm::UpdateCamera() const {
    if (camera) camera->UpdateCamera();
}

void BattleFilm::ResetUserCam() {
    if (camera) camera->ResetUserCam();
}

void BattleFilm::BuildEffects() {
    // Leaves the effects null in these cases, so their users must check.
    if (!EffectsOn || cfg.pFx <= 0.5f || !shipVis) return;
    std::vector<FxShip> fxShips;
    for (const auto& ship : ships)
        fxShips.push_back({.id = ship->s.id, .hullMax = ship->s.hullMax, .carrier = ship->model});
    // Balls after their end points fly as slowly as the recording's.
    BattleFx::Slow = BallSlow;
    effects = std::make_unique<BattleFx>(*rec, std::vector<DBall>{}, cam.Get(), std::move(fxShips));
    effects->ShareBalls(balls);
}

Camera* BattleFilm::Cam() const {
    return cam.Get();
}

ShipObj* BattleFilm::ById(int id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

// Needs both the recorded loss and its start on the sink clock; a ship whose root has been
// switched off no longer counts.
bool BattleFilm::AnySinking() const {
    return std::ranges::any_of(ships, [](const auto& ship) {
        return ship->lostT >= 0 && ship->lostReal >= 0 && ship->root && ship->root->Active();
    });
}

// A film of a file steps evenly, 0.04 s at speed 1 and 25 frames a second. Otherwise a stall of 2
// s moves the animations by just 0.1 s, so they do not leap.
float BattleFilm::StepDt() const {
    if (!live && !clock) return Speed / static_cast<float>(std::max(1, Fps));
    return std::min(Time::UnscaledDelta(), 0.1f);
}

float BattleFilm::SimDt() const {
    const float scale = live && LiveScale ? static_cast<float>(LiveScale()) : 1;
    return StepDt() * scale;
}

// A batch or drill sinks ships by simU, which Frame adds up from SimDt, so sinking keeps pace with
// the battle however fast it runs.
float BattleFilm::SinkNow() const {
    const bool drill = live && FilmCamera::Link.drillOn && FilmCamera::Link.drillOn();
    if (batch || drill) return simU;
    return static_cast<float>(Time::UnscaledNow());
}

// Turns the offset clockwise from north by the heading. At heading 90, 10 m towards the bow adds
// 10 to x, and 5 m to starboard takes 5 from y.
Vec3 BattleFilm::Local(const RecPose& pose, float lx, float ly, float z) {
    const double h = Radians(pose.hdg);
    return {static_cast<float>(pose.x + std::cos(h) * lx + std::sin(h) * ly),
            static_cast<float>(pose.y - std::sin(h) * lx + std::cos(h) * ly), z};
}

// These settings are static and outlast the film, so take them before it changes them and hand
// them to RestoreLooks afterwards.
BattleFilm::SavedLooks BattleFilm::LooksNow() {
    return {ShipVisual::ModelK, ShipVisual::Tilt, ShipWake::RefSpeed};
}

void BattleFilm::RestoreLooks(const SavedLooks& looks) {
    ShipVisual::ModelK = looks.modelK;
    ShipVisual::Tilt = looks.tilt;
    ShipWake::RefSpeed = looks.wakeRef;
}

// Runs after the camera has moved, because the eye is read from it. The list is made afresh each
// frame, leaving out ships that are switched off or have no model.
void BattleFilm::FeedReflections() {
    std::vector<ShownShip> shown;
    for (const auto& ship : ships) {
        if (!ship->root || !ship->root->ActiveInScene() || !ship->visual) continue;
        const ShipVisual& visual = *ship->visual;
        SceneObject* model = visual.ModelRoot();
        if (!model) continue;
        shown.push_back({.object = ship->model.Get(),
                         .model = model,
                         .HullLenM = visual.Hull().HullLenM,
                         .HullBeamM = visual.Hull().HullBeamM,
                         .seed = static_cast<std::uint32_t>(ship->s.id)});
    }
    const Vec3 eye = cam ? cam->Object().Position() : Vec3(0);
    WaterRefl::FeedBattle(eye, shown);
}

}  // namespace Korvane::Battle::Director
