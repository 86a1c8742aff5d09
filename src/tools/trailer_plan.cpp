/*
 * Plays a list of shots through the cinema camera and numbers the frames to be saved. PlayPlan
 * picks the plan, starts the cinema and calls NextShot, which sets hour, weather, blend and
 * camera; PlanTick then runs the shot's clock and calls NextShot again when the time is up. Past
 * the last shot NextShot calls Exit, and EndPlan clears the plan's flags. While capturing,
 * PlanTick leaves a number in frameDue and SaveFrame takes it, so in each frame the tick has to
 * come before the save.
 */
#include "tools/trailer_plan.h"

#include "core/files.h"
#include "core/format.h"
#include "core/json.h"
#include "core/text.h"
#include "engine/platform/folders.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/scene/time.h"
#include "map/camera/fleet_camera.h"
#include "online/content/content_store.h"
#include "render/sky/day_night.h"
#include "render/sky/weather_view.h"
#include "tools/clip_playback.h"
#include "tools/trailer_director.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Korvane::TrailerDirector {

JSON_RECORD(PlanShot, name, cam, weather, waitFor, hour, seconds, blend)
JSON_RECORD(Plan, fps, capture, aspect, shots)

namespace {

constexpr float PlanBlendS = 2.8f;  // the idle cinema's, given back after a plan
constexpr float MostBlend = 6;

Plan plan;
// The number of the frame that this frame's end is to write. A frame is counted when it is asked
// for, so that the plan's last frame, asked for as the plan ends, is in the closing count.
std::optional<int> frameDue;

// The lower bound also keeps the division in PlayPlan away from zero: an fps of 0 in the file
// gives 10, and 120 gives 60.
int PlanFps() {
    return std::clamp(plan.fps, 10, 60);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Empties the frames folder of an earlier capture. Throws.
void PrepareFrames() {
    const std::filesystem::path folder = FramesDir();
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Only files named like our own frames go; anything else in the folder stays. Without
        // this, a shorter capture would leave the tail of a longer one behind it.
        if (name.starts_with("f_") && name.ends_with(".png")) std::filesystem::remove(entry);
    }
}

}  // namespace

Plan DefaultPlan() {
    // The values are positional: name, cam, weather, waitFor, hour, seconds. Reordering the fields
    // of PlanShot would change these shots; blend is left out and keeps its default of 2.5.
    return {.shots = {{"Quarterdeck at dawn", "deck", "Clear", "sea", 6, 8},
                      {"Storm skimmer", "skimmer", "Storm", "sea", 15, 7},
                      {"Leeward panorama at sunset", "panorama", "Overcast", "sea", 18.5f, 8}}};
}

Plan ParsePlan(const std::string& text) {
    return FromJson<Plan>(text);
}

std::filesystem::path PlanPath() {
    return Folders::Data() / "trailer_plan.json";
}

std::filesystem::path FramesDir() {
    return Folders::Data() / "trailer_frames";
}

std::string FrameName(int frame) {
    char name[32];
    // Five digits with leading zeros make the order by name the order by number: frame 7 becomes
    // f_00007.png.
    std::snprintf(name, sizeof name, "f_%05d.png", frame);
    return name;
}

int CamIndex(const std::string& cam) {
    // Unlike WeatherIndex, the match is exact in case. An unknown name falls back to the deck
    // shot, so the result can always index ShotNames.
    const auto found = std::ranges::find(ShotNames, cam);
    return found == ShotNames.end() ? Deck : static_cast<int>(found - ShotNames.begin());
}

int WeatherIndex(const std::string& name) {
    for (std::size_t i = 0; i < WeatherView::TestNames.size(); ++i) {
        if (Lower(WeatherView::TestNames[i]) == Lower(name)) return static_cast<int>(i);
    }
    return -1;
}

void PlayPlan(bool capture) {
    // The same call stops a plan that is already running.
    if (planOn) return Exit(false);
    ContentStore::Release();
    Plan chosen = DefaultPlan();
    if (const std::optional<std::string> text = TryReadFile(PlanPath())) {
        try {
            Plan read = ParsePlan(*text);
            // The built-in plan stays in place when the file is missing, cannot be parsed or lists
            // no shots, so the plan always has a first shot.
            if (!read.shots.empty()) chosen = std::move(read);
        } catch (const std::exception& error) {
            Status = std::string("trailer_plan.json: ") + error.what();
        }
    }
    const std::string planStatus = Status;
    StartNow();
    // When the cinema did not start, planOn is still false and the stored plan is untouched, so
    // there is nothing to undo.
    if (!IdleCinematicActive) return;
    Status = planStatus;
    Keep();
    plan = std::move(chosen);
    planOn = true;
    // NextShot increments before it reads, so -1 makes the first shot number 0.
    planI = -1;
    planT = 0;
    cine.manual = true;
    frameN = 0;
    cine.introT = IntroOn ? 0 : 99;
    UpdateIntro(Camera::Main());
    // NoFrames overrides both the caller's request and the plan's own.
    capturing = !NoFrames && (capture || plan.capture);
    if (capturing) {
        try {
            PrepareFrames();
            // With a fixed step each frame moves the plan by the same time, however long it took
            // to draw: at 30 fps a 6 s shot takes about 180 frames. If the folder cannot be
            // prepared, this line is skipped and the plan plays on without saving.
            Time::CaptureStep = 1.0f / static_cast<float>(PlanFps());
        } catch (const std::exception& error) {
            Status = std::string("Frames dir: ") + error.what();
            capturing = false;
        }
    }
    NextShot();
}

void NextShot() {
    ++planI;
    planT = 0;
    if (planI >= Count(plan.shots)) {
        // A capture's end names its folder instead, as the cinema stops.
        Status = capturing
                     ? Format("Trailer done: {0} frames -> Tools\\do\\render_trailer.bat", frameN)
                     : std::string("Trailer done");
        Exit(false);
        return;
    }
    const PlanShot& shot = plan.shots[planI];
    planWait = shot.waitFor.empty() ? "sea" : shot.waitFor;
    // A negative hour changes nothing, so an hour fixed by an earlier shot carries on. The same
    // holds below for a weather that is empty or unknown.
    if (shot.hour >= 0) DayNight::FixedHour = shot.hour;
    if (const int preset = WeatherIndex(shot.weather); !shot.weather.empty() && preset >= 0) {
        WeatherView::Test = preset;
    }
    BlendS = std::clamp(shot.blend, 0.0f, MostBlend);
    Cut(CamIndex(shot.cam), shot.seconds);
    cine.shotLen = std::max(shot.seconds, 1.0f);
    Status = Format("Shot {0}/{1}: {2}", planI + 1, Count(plan.shots), shot.name);
}

void PlanTick(float dt) {
    if (!planOn || planI < 0 || planI >= Count(plan.shots)) return;
    const PlanShot& shot = plan.shots[planI];
    // While the scene is not ready the shot's clock stands still and no frame number is given out,
    // so waiting leaves no gap in the saved sequence.
    cine.planWaiting = !SceneOk(planWait);
    if (cine.planWaiting) {
        Status = Format("Shot {0}: waiting for {1} (stop Play to cancel)", planI + 1, planWait);
        return;
    }
    if (planWait == "sea" && !FleetCamera::Cine) FleetCamera::Cine = true;
    // The shot's time starts only after the intro card has been held. Frames filmed during the
    // card are still counted.
    if (cine.introT >= IntroHoldS) planT += Time::CaptureStep > 0 ? Time::CaptureStep : dt;
    if (capturing) frameDue = frameN++;
    if (planT >= shot.seconds) {
        // Restored before NextShot because the plan may end there. If another shot follows,
        // NextShot puts that shot's own blend in its place.
        BlendS = PlanBlendS;
        NextShot();
    }
}

void EndPlan() {
    // The exchange lets this be called on every stop of the cinema: without a running plan it does
    // nothing.
    if (!std::exchange(planOn, false)) return;
    cine.planWaiting = false;
    if (std::exchange(capturing, false)) {
        Time::CaptureStep = 0;
        Status = Format("Frames: {0} in {1}", frameN, FramesDir().string());
    }
}

void SaveFrame() {
    // The number is taken before the write is tried, so each request is handled once, even if the
    // write throws.
    const std::optional<int> due = std::exchange(frameDue, std::nullopt);
    if (!due) return;
    try {
        WriteFileAtomic(FramesDir() / FrameName(*due), Rendering::ReadScreen().EncodePng());
    } catch (const std::exception& error) {
        --frameN;  // not written: the next frame takes its number
        Status = std::string("Frames dir: ") + error.what();
    }
}

}  // namespace Korvane::TrailerDirector
