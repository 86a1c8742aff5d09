#include "engine/scene/time.h"

#include <algorithm>

namespace Korvane::Time {
namespace {

double now = 0;
double unscaledNow = 0;
float delta = 0;
float unscaledDelta = 0;
int frameCount = 0;

}  // namespace

double Now() {
    return now;
}
float Delta() {
    return delta;
}
double UnscaledNow() {
    return unscaledNow;
}
float UnscaledDelta() {
    return unscaledDelta;
}
int FrameCount() {
    return frameCount;
}

void Advance(double realSeconds) {
    const bool capturing = CaptureStep > 0;
    const double step = capturing ? CaptureStep : std::max(realSeconds, 0.0);
    const double gameStep = (capturing ? step : std::min<double>(step, LongestStep)) * Scale;
    unscaledNow += step;
    unscaledDelta = static_cast<float>(step);
    now += gameStep;
    delta = static_cast<float>(gameStep);
    ++frameCount;
}

}  // namespace Korvane::Time
