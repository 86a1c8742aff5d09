#include "render/sky/daylight.h"

#include "map/geo/geo_settings.h"
#include "render/sky/day_night.h"
#include "render/sky/eye.h"
#include "render/sky/sky_maths.h"

namespace Korvane::DayNight {
namespace {

constexpr float MinLightEl = 12;
constexpr float MoonTakesOverEl = -3;
constexpr float MoonDirectK = 0.35f;
constexpr float MoonLight = 0.1f;
constexpr float MoonExtinction = 0.2f;  // magnitudes to an air mass
constexpr float CloudDayDim = 0.18f;
constexpr float CloudGrey = 0.55f;
constexpr float NightSkyFloorV2 = 0.0045f;

constexpr Vec3 NightColor{0.26f, 0.3f, 0.43f};
constexpr Vec3 DuskColor{0.47f, 0.43f, 0.58f};
constexpr Vec3 SunsetCol{0.9f, 0.64f, 0.5f};
constexpr Vec3 LowSun{1, 0.8f, 0.62f};
constexpr Vec3 MorningSun{1, 0.94f, 0.86f};
constexpr Vec3 White{1, 1, 1};
constexpr Vec3 MoonTint{0.8f, 0.88f, 1};
constexpr Vec3 CloudSkyTint{0.3f, 0.31f, 0.33f};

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

Vec3 Clouded(Vec3 color, float cloud) {
    return Lerp(color, Vec3(Lum(color)), CloudGrey * cloud) * (1 - CloudDayDim * cloud);
}

void SetDirectLight(float moonStrength, float throughCloud) {
    const bool sun = SunEl > MoonTakesOverEl;
    Glint = throughCloud * SmoothEdge(-1, 10, sun ? SunEl : MoonEl);
    if (!sun) Glint *= Darkness() * moonStrength;
    Direct = Geo::Diffuse * Glint * (sun ? 1 : MoonDirectK);
    LightDir = Floor(LightSource(), MinLightEl);
}

void RampedLight() {
    SetDirectLight(MoonLit, 1);
    AtmoMoonB = SmoothEdge(-2, 15, MoonEl) * MoonLit;
    const float moon = Darkness() * MoonLight * AtmoMoonB;
    const Vec3 light = Ramp({{-7, NightColor},
                             {-2.5f, DuskColor},
                             {0.5f, SunsetCol},
                             {5, LowSun},
                             {14, MorningSun},
                             {26, White}},
                            SunEl);
    Light = Opaque(light + moon * Vec3(0.75f, 0.85f, 1));
    Sky = Opaque(SkyRamp(SkyTint) + 0.6f * moon * Vec3(0.6f, 0.7f, 0.9f));
}

// The moon's light on level ground, over that of a full moon overhead.
float MoonOnGround() {
    if (MoonDir.z <= 0) return 0;
    const float magnitudesLost = MoonExtinction * (AirMass(MoonDir.z) - 1);
    return MoonRel * MoonDir.z * std::pow(10.0f, -0.4f * magnitudesLost);
}

Vec3 TwilightHue(float moonLux) {
    const Vec3 night = Lerp(Norm(NightColor), Norm(MoonTint), moonLux / (moonLux + StarLux));
    const Vec3 hue = Ramp({{-8, night}, {-3.5f, Norm(DuskColor)}, {0, Norm(SunsetCol)}}, SunEl);
    return Lerp(hue, White, 0.4f * CloudNow);
}

void RealLight() {
    const float moon = MoonOnGround();
    const float moonLux = moon * MoonFullLux;
    const float throughCloud = Lerp(1, NightRealV2 ? 0.1f : 0.15f, CloudNow);
    AtmoMoonB = Clamp01(moon);
    LastLux = throughCloud * (moonLux + std::pow(10.0f, TwiLog(SunEl)) + StarLux);
    LastEyeTarget = Eye(LastLux);
    LastEye = AdaptEye(LastEyeTarget);
    SetDirectLight(MoonRel, 1 - CloudNow * CloudDirect);

    const Vec3 day =
        Ramp({{0.5f, SunsetCol}, {4.5f, LowSun}, {13, MorningSun}, {25, White}}, SunEl);
    const float risen = SmoothEdge(-0.5f, 3.5f, SunEl);
    Light = Opaque(Clouded(Lerp(TwilightHue(moonLux) * LastEye, day, risen), CloudNow * risen));

    const float glow = Max(LastEye * SkyNightK, NightRealV2 ? NightSkyFloorV2 : 0);
    const Vec3 night = Lerp(Norm(SkyTint), Norm(CloudSkyTint), CloudNow) * glow;
    Sky = Opaque(Clouded(SkyRamp(night), CloudNow * SmoothEdge(-8, 0, SkyEl)));
}

}  // namespace

Vec3 LightSource() {
    return SunEl > MoonTakesOverEl ? SunDir : MoonDir;
}

void MixLight() {
    CloudNow = Clamp01(FixedCloud >= 0 ? FixedCloud : Cloud);
    SkyEl = SunEl - (SkyDip ? Dip : 0);
    RealNight ? RealLight() : RampedLight();
}

}  // namespace Korvane::DayNight
