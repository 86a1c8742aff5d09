/*
 * Keeps the sea's quality and a step of render scale, and lowers them while frames stay slow.
 * WatchFrame averages the frame time and adds up how long that average stays over SlowFrame.
 * StepDown then takes the next render scale, or lowers the quality once the scales run out or are
 * switched off. Such drops stay in memory, and only SetQuality writes the preference. ResetQuality
 * puts the render scale back and has the next Quality call read the preference again.
 */
#include "map/sea/sea_quality.h"

#include "core/log.h"
#include "core/maths.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/rendering.h"
#include "engine/scene/time.h"
#include "stage/hub.h"
#include "stage/port_harbor.h"

#include <array>

namespace Korvane::SeaWaves {
namespace {

constexpr std::string_view QualityKey = "SeaWaveQ";
constexpr int BestQuality = 2;
constexpr std::array ResSteps{1.0f, 0.85f, 0.7f, 0.55f, 0.5f};
constexpr float SettlingSeconds = 3;
constexpr float PauseGap = 0.25f;  // a longer frame is a stall, not a slow device
constexpr float FrameSmoothing = 0.05f;

std::optional<int> quality;
std::optional<float> resOrig;
int resStep = 0;
float holdT = 0;

struct Watch {
    float activeT = 0;
    float emaDt = 0;
    float slowT = 0;
} watch;

void StepDown() {
    if (ResScaleOn && resStep + 1 < Count(ResSteps)) {
        ApplyResStep(resStep + 1);
        Log::Info("[SeaWaves] slow frames: renderScale {0}", ResSteps[resStep]);
        return;
    }
    Log::Info("[SeaWaves] slow frames: quality {0} -> {1}", Quality(), Quality() - 1);
    quality = Quality() - 1;
}

}  // namespace

int Quality() {
    if (!quality) {
        AutoDowngrade = Device::IsMobile();
        const int stored = Preferences::GetInt(QualityKey, Device::IsMobile() ? 1 : BestQuality);
        quality = Clamp(stored, 0, BestQuality);
    }
    return *quality;
}

void SetQuality(int wanted) {
    quality = Clamp(wanted, 0, BestQuality);
    Preferences::SetInt(QualityKey, *quality);
}

int ResStep() {
    return resStep;
}

void ApplyResStep(int step) {
    // Kept from the first call on, so that later steps do not build on each other. Nor can a step
    // raise the scale: with 0.6 found, step 2 leaves 0.6 and step 3 gives 0.55.
    if (!resOrig) resOrig = Rendering::RenderScale();
    resStep = Clamp(step, 0, Count(ResSteps) - 1);
    Rendering::SetRenderScale(Min(*resOrig, ResSteps[resStep]));
}

void HoldMeasure(float seconds) {
    holdT = Max(holdT, seconds);
}

void WatchFrame(float waveSeconds) {
    watch.activeT += waveSeconds;
    if (!AutoDowngrade || watch.activeT <= SettlingSeconds || Quality() <= MinAutoQuality) return;

    const float frame = Time::UnscaledDelta();
    holdT = Max(holdT - frame, 0);
    const bool paused = Hub::Open || holdT > 0 || PortHarbor::Active;
    if (PauseGuard && (frame > PauseGap || paused)) return RestartWatch();

    if (frame > 0) watch.emaDt = watch.emaDt > 0 ? Lerp(watch.emaDt, frame, FrameSmoothing) : frame;
    // A single average at or under SlowFrame clears the count. At a steady 0.05 s a frame it takes
    // some 120 frames to pass 6 s.
    watch.slowT = watch.emaDt > SlowFrame ? watch.slowT + frame : 0;
    if (watch.slowT > SlowSeconds) {
        RestartWatch();
        StepDown();
    }
}

void RestartWatch() {
    watch = {};
}

void ResetQuality() {
    if (resOrig) Rendering::SetRenderScale(*resOrig);
    resOrig.reset();
    resStep = 0;
    quality.reset();
    RestartWatch();
}

}  // namespace Korvane::SeaWaves
