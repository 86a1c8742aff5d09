/*
 * Works out the light, its direction and the sky's colour from the elevations of the sun and the
 * moon. MixLight picks the model: RealLight adds up lux, passes it through Eye and AdaptEye and
 * colours the level that comes back, while RampedLight reads its colours off the sun's elevation.
 * Both leave their results in shared globals, and their order matters: CloudNow and SkyEl are set
 * before the helpers that read them.
 */
#include "render/sky/daylight.h"

#include "map/geo/geo_settings.h"
#include "render/sky/day_night.h"
#include "render/sky/eye.h"
#include "render/sky/sky_maths.h"

namespace Korvane::DayNight {
namespace {

constexpr float MoonTakesOverEl = -3;
constexpr Vec3 LowSun{1, 0.8f, 0.62f};
constexpr Vec3 MorningSun{1, 0.94f, 0.86f};
constexpr Vec3 White{1, 1, 1};

// 1 with the sun at -9 degrees or lower and 0 from -3 up, so moonlight starts from nothing at the
// very elevation where the moon takes over.
float Darkness() {
    return 1 - SmoothEdge(-9, -3, SunEl);
}

Vec3 SkyRamp(Vec3 night) {
    return Ramp({{-8, night},
                 {-4, {0.11f, 0.14f, 0.27f}},
                 {-0.8f, {0.46f, 0.32f, 0.38f}},
                 {1.8f, {0.95f, 0.58f, 0.36f}},
                 {6.5f, {0.92f, 0.76f, 0.62f}},
                 {16, {0.7f, 0.78f, 0.88f}},
                 {26, Rgb(DaySky)}},
                SkyEl);
}

void SetDirectLight(float moonStrength, float throughCloud) {
    const bool sun = SunEl > MoonTakesOverEl;
    // The sun's part is already 0 below -1 degree and the moon's is still 0 at -3, so LightDir
    // swings from one to the other while there is no direct light to show it.
    Glint = throughCloud * SmoothEdge(-1, 10, sun ? SunEl : MoonEl);
    if (!sun) Glint *= Darkness() * moonStrength;
    Direct = Geo::Diffuse * Glint * (sun ? 1 : MoonDirectK);
    LightDir = Floor(LightSource(), MinLightEl);
}

void RampedLight() {
    SetDirectLight(MoonLit, 1);
    AtmoMoonB = SmoothEdge(-2, 15, MoonEl) * MoonLit;
    const float moon = Darkness() * MoonLight * AtmoMoonB;
    const Vec3 light = Ramp({{-7, Rgb(NightColor)},
                             {-2.5f, Rgb(DuskColor)},
                             {0.5f, {0.9f, 0.64f, 0.5f}},
                             {5, LowSun},
                             {14, MorningSun},
                             {26, White}},
                            SunEl);
    Light = Opaque(light + moon * Vec3(0.75f, 0.85f, 1));
    Sky = Opaque(SkyRamp(Rgb(NightSky)) + 0.6f * moon * Vec3(0.6f, 0.7f, 0.9f));
}

// The moon's light on level ground, over that of a full moon overhead.
float MoonOnGround() {
    if (MoonDir.z <= 0) return 0;
    // Loss is counted from the zenith, so only air beyond the first mass costs light: at two air
    // masses 0.2 magnitudes go, a factor of 10^-0.08 or about 0.83.
    const float magnitudesLost = MoonExtinction * (AirMass(MoonDir.z) - 1);
    return MoonRel * MoonDir.z * std::pow(10.0f, -0.4f * magnitudesLost);
}

Vec3 TwilightHue(float moonLux) {
    const float moonShare = moonLux / Max(moonLux + StarLux, 1e-9f);
    const Vec3 night = Lerp(Norm(Rgb(NightTint)), Norm(Rgb(MoonTint)), moonShare);
    const Vec3 hue =
        Ramp({{-8, night}, {-3.5f, Norm(Rgb(DuskColor))}, {0, Norm(Rgb(SunsetCol))}}, SunEl);
    return Lerp(hue, White, 0.4f * CloudNow);
}

}  // namespace

Color Clouded(Color color, float k) {
    if (k <= 0) return color;
    const Color grey(Lum(Rgb(color)), Lum(Rgb(color)), Lum(Rgb(color)), 1);
    const Color greyed = Lerp(color, grey, CloudGrey * k);
    const float dim = 1 - CloudDayDim * k;
    // Alpha is dimmed with the rest, so RealLight puts it back to 1.
    return {greyed.r * dim, greyed.g * dim, greyed.b * dim, greyed.a * dim};
}

void RealLight(float dip) {
    CloudNow = Clamp01(FixedCloud >= 0 ? FixedCloud : Cloud);
    const float moon = MoonOnGround();
    const float moonLux = moon * MoonFullLux;
    AtmoMoonB = Clamp01(moon);
    LastLux = Lerp(1, CNightT(), CloudNow) * (moonLux + std::pow(10.0f, TwiLog(SunEl)) + StarLux);
    LastEyeTarget = Eye(LastLux);
    LastEye = AdaptEye(LastEyeTarget, modelCtx);
    SetDirectLight(MoonRel, 1 - CloudNow * CloudDirect);

    const Vec3 day =
        Ramp({{0.5f, Rgb(SunsetCol)}, {4.5f, LowSun}, {13, MorningSun}, {25, White}}, SunEl);
    const float risen = SmoothEdge(-0.5f, 3.5f, SunEl);
    // Cloud counts here only as far as the sun has risen; before that it has already lowered
    // LastLux, and with it LastEye.
    Light = Clouded(Opaque(Lerp(TwilightHue(moonLux) * LastEye, day, risen)), CloudNow * risen)
                .WithAlpha(1);

    Dip = dip;
    SkyEl = SunEl - (SkyDip ? Dip : 0);
    // With the default values the floor wins once the eye's level is under 0.03, as 0.03 * 0.15 is
    // 0.0045.
    const float glow = Max(LastEye * SkyNightK, NightRealV2 ? NightSkyFloorV2 : 0);
    const Vec3 night = Lerp(Norm(Rgb(SkyTint)), Norm(Rgb(CloudSkyTint)), CloudNow) * glow;
    Sky = Clouded(Opaque(SkyRamp(night)), CloudNow * SmoothEdge(-8, 0, SkyEl)).WithAlpha(1);
}

Vec3 LightSource() {
    return SunEl > MoonTakesOverEl ? SunDir : MoonDir;
}

void MixLight() {
    if (RealNight) return RealLight(Dip);
    // The ramped model takes no cloud, but what reads the cover this frame must not find last
    // frame's.
    CloudNow = Clamp01(FixedCloud >= 0 ? FixedCloud : Cloud);
    SkyEl = SunEl - (SkyDip ? Dip : 0);
    RampedLight();
}

}  // namespace Korvane::DayNight
