/*
 * Turns lux into a level that can be shown and lets that level drift over time. TwiLog gives the
 * sun's part of the lux, Eye maps the total to a target on a logarithmic scale, and AdaptEye moves
 * a remembered level towards it. There is one such memory, so calls that alternate between
 * contexts make it jump at each switch.
 */
#include "render/sky/eye.h"

#include "engine/scene/time.h"
#include "render/sky/day_night.h"

namespace Korvane::DayNight {
namespace {

constexpr float DecadesLostPerDegree = 0.4f;  // below the twilight table
constexpr double LongestPause = 1;

// Exceeds the larger value by half the softness where the two are equal, and by less the further
// they part; a softness of 0 gives the plain maximum.
float SoftMax(float a, float b, float softness) {
    return (a + b + std::hypot(softness, a - b)) / 2;
}

float eyeNow = -1;
double eyeTime = 0;
int eyeFrame = -1;
int eyeCtx = -1;
bool eyeSnap = true;

}  // namespace

float EFull() {
    return NightRealV2 ? EyeFullV2 : EyeFull;
}

float EStars() {
    return NightRealV2 ? EyeStarsV2 : EyeStars;
}

float EMin() {
    return NightRealV2 ? EyeMinV2 : EyeMin;
}

float ESoft() {
    return NightRealV2 ? EyeSoftV2 : EyeSoft;
}

float CNightT() {
    return NightRealV2 ? CloudNightTV2 : CloudNightT;
}

float TwiLog(float sunElevation) {
    const size_t n = Min(TwiEl.size(), TwiLg.size());
    if (n == 0) return 0;
    if (sunElevation >= TwiEl[0]) return TwiLg[0];
    for (size_t i = 0; i + 1 < n; ++i) {
        // At -1.5 degrees the pair 0 and -3 is taken halfway: 1.35 and -0.15 give 0.6, about 4
        // lux.
        if (TwiEl[i + 1] < sunElevation) {
            return Lerp(TwiLg[i], TwiLg[i + 1],
                        (TwiEl[i] - sunElevation) / (TwiEl[i] - TwiEl[i + 1]));
        }
    }
    return TwiLg[n - 1] - DecadesLostPerDegree * (TwiEl[n - 1] - sunElevation);
}

float Eye(float lux) {
    const float full = EFull();
    const float moonFull = Max(MoonFullLux, 1e-6f);
    const float decades = std::log10(moonFull / Max(StarLux, 1e-9f));
    const float slope = decades > 0.001f ? (full - EStars()) / decades : 0;
    const float x = std::log10(Max(lux, 1e-9f) / moonFull);
    float level = full + slope * x;
    if (EyeTwiJoin && x > 0 && TwiLg.size() >= 2) {
        const float toSunrise = TwiLg[1] - std::log10(moonFull);
        if (toSunrise > 0.001f) level = Max(level, Lerp(full, EyeMax, x / toSunrise));
    }
    const float floored = SoftMax(level, EMin(), ESoft());
    // Negating both sides makes a soft minimum of the soft maximum, so the level bends over below
    // EyeMax.
    return -SoftMax(-floored, -EyeMax, EyeSoft);
}

// A further call in the same frame returns the level unchanged, unless a jump is due.
float AdaptEye(float target, int ctx) {
    const double now = Time::UnscaledNow();
    const bool jump = !EyeAdapt || FixedHour >= 0 || eyeNow < 0 || eyeSnap || ctx != eyeCtx ||
                      now - eyeTime > LongestPause;
    if (jump) {
        eyeNow = target;
        eyeSnap = false;
    } else if (Time::FrameCount() != eyeFrame) {
        const float seconds = Max(0.05f, target < eyeNow ? EyeToDarkSec : EyeToLightSec);
        const float elapsed = static_cast<float>(Max(0.0, now - eyeTime));
        // Covers 95% of the gap in `seconds`, as 1 - exp(-3) is 0.95, at whatever frame rate.
        eyeNow += (target - eyeNow) * Clamp01(1 - std::exp(-3 * elapsed / seconds));
    }
    eyeTime = now;
    eyeFrame = Time::FrameCount();
    eyeCtx = ctx;
    return eyeNow;
}

void EyeSnap() {
    eyeSnap = true;
}

float EyeDark() {
    return 1 - Smooth01((LastEye - EStars()) / 0.1f);
}

}  // namespace Korvane::DayNight
