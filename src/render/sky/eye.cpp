#include "render/sky/eye.h"

#include "engine/scene/time.h"
#include "render/sky/day_night.h"

#include <array>

namespace Korvane::DayNight {
namespace {

constexpr std::array<float, 6> TwiEl{2, 0, -3, -6, -10, -16};
constexpr std::array<float, 6> TwiLg{2.6f, 1.35f, -0.15f, -1.65f, -3.1f, -5.5f};
constexpr float DecadesLostPerDegree = 0.4f;  // below that table

constexpr float EyeFull = 0.24f;  // under a full moon
constexpr float EyeMax = 0.68f;   // at sunrise
constexpr float EyeSoft = 0.05f;
constexpr float EyeToDarkSec = 6;
constexpr float EyeToLightSec = 1.5f;
constexpr double LongestPause = 1;

struct DarkEnd {
    float stars;  // the level under starlight
    float least;
    float softness;
};

DarkEnd Dark() {
    return NightRealV2 ? DarkEnd{0.055f, 0.02f, 0.012f} : DarkEnd{0.07f, 0.045f, EyeSoft};
}

float SoftMax(float a, float b, float softness) {
    return (a + b + std::hypot(softness, a - b)) / 2;
}

float eyeNow = 0;
double eyeTime = 0;
bool eyeSnap = true;

}  // namespace

float TwiLog(float sunElevation) {
    for (size_t i = 1; i < TwiEl.size(); ++i) {
        if (sunElevation > TwiEl[i]) {
            return Lerp(TwiLg[i - 1], TwiLg[i], InverseLerp(TwiEl[i - 1], TwiEl[i], sunElevation));
        }
    }
    return TwiLg.back() - DecadesLostPerDegree * (TwiEl.back() - sunElevation);
}

float Eye(float lux) {
    const DarkEnd dark = Dark();
    const float decades = std::log10(Max(lux, 1e-9f) / MoonFullLux);
    float level = EyeFull + (EyeFull - dark.stars) * decades / std::log10(MoonFullLux / StarLux);
    if (EyeTwiJoin && decades > 0) {
        const float toSunrise = TwiLog(0) - std::log10(MoonFullLux);
        level = Max(level, Lerp(EyeFull, EyeMax, decades / toSunrise));
    }
    return -SoftMax(-SoftMax(level, dark.least, dark.softness), -EyeMax, EyeSoft);
}

float AdaptEye(float target) {
    const double elapsed = Time::UnscaledNow() - eyeTime;
    eyeTime = Time::UnscaledNow();
    if (eyeSnap || !EyeAdapt || FixedHour >= 0 || elapsed > LongestPause) {
        eyeSnap = false;
        return eyeNow = target;
    }
    const float seconds = target < eyeNow ? EyeToDarkSec : EyeToLightSec;
    return eyeNow = Lerp(eyeNow, target, 1 - std::exp(-3 * static_cast<float>(elapsed) / seconds));
}

void EyeSnap() {
    eyeSnap = true;
}

float EyeDark() {
    return 1 - Smooth01((LastEye - Dark().stars) / 0.1f);
}

}  // namespace Korvane::DayNight
