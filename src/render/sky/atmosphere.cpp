#include "render/sky/atmosphere.h"

#include "engine/render/shader_values.h"
#include "map/camera/fleet_camera.h"
#include "render/sky/day_night.h"
#include "render/sky/daylight.h"
#include "render/sky/eye.h"
#include "render/sky/sea_light.h"
#include "render/sky/sky_maths.h"

namespace Korvane::DayNight {
namespace {

constexpr Vec3 AtmoZenith{0.42f, 0.63f, 0.93f};
constexpr float AtmoGradPow = 0.55f;
constexpr float AtmoBandW = 0.06f;
constexpr float AtmoStarVeil = 1.5f;

// The side of the sky that lies in the earth's shadow.
constexpr Vec3 AtmoAntiTint{0.4f, 0.52f, 0.78f};
constexpr float AtmoAntiK = 0.75f;
constexpr float AtmoSidePow = 1.5f;
constexpr float TwilightSidePow = 3.1f;
constexpr float DawnAzWarm = 0.85f;
constexpr float DawnAzCold = 0.9f;

constexpr Vec3 AtmoGlowCol{1, 0.55f, 0.28f};
constexpr Vec3 NoonGlow{1, 0.97f, 0.9f};
constexpr float AtmoGlowK = 0.45f;
constexpr float AtmoGlowDay = 0.12f;
constexpr float AtmoGlowWide = 4;
constexpr float AtmoGlowTight = 40;
constexpr Vec3 AtmoHaloCol{0.8f, 0.88f, 1};
constexpr float AtmoHaloK = 0.9f;

constexpr Vec3 AtmoExt{0.05f, 0.09f, 0.2f};  // to an air mass
constexpr float AtmoMaxAir = 15;

constexpr float HazeLightZero = 0.12f;
constexpr float HazeMin = 0.05f;
constexpr float HazeFarMin = 0.5f;

// 1 from dusk until the sun is well up: while the sky has a bright and a dark side.
float LowSunBand() {
    return SmoothEdge(-9, -1.5f, SkyEl) * (1 - SmoothEdge(8, 20, SkyEl));
}

Vec3 AntiSolarColor(float night) {
    const float twilight = night * SmoothEdge(-10, -1, SkyEl);
    const Vec3 dark = Norm(SkyTint) * Max(LastEye * SkyNightK, 0.03f);
    const Vec3 shadow = Norm(AtmoAntiTint) * Lum(Rgb(Sky)) * (1 - 0.8f * twilight);
    const float strength = LowSunBand() * Clamp01(0.22f * night + AtmoAntiK);
    return Lerp(Rgb(Sky), Lerp(dark, shadow, 0.55f), strength);
}

void SetGradient(ShaderValues& globals) {
    const float night = 1 - SmoothEdge(-3, 11, SkyEl);
    const float side = LowSunBand() * night;
    const Vec3 zenith =
        AtmoZenith * Vec3(0.78f, 0.88f, 1) * (1.0f - side * Vec3(0.58f, 0.58f, 0.35f));
    // Haze is what brightens the horizon, so a dark sky is nearly even.
    const float gradient = Lerp(1, HazeNow, 1 - SmoothEdge(-8, -1, SunEl));
    const Vec3 horizon = Lerp(zenith, Vec3(1), gradient);

    SkyLowNow = Opaque(Rgb(Sky) * horizon);
    SkyTopNow = Opaque(Rgb(Sky) * zenith);
    globals.Set("_AtmoH", SkyLowNow);
    globals.Set("_AtmoA",
                Vec4(AntiSolarColor(night) * horizon, Lerp(AtmoSidePow, TwilightSidePow, side)));
    globals.Set("_AtmoZ", Vec4(zenith / horizon, AtmoBandW));

    const float azimuth = LowSunBand() * (1 - 0.7f * SmoothEdge(0.6f, 1, CloudNow));
    globals.Set("_AtmoAz", DawnAzimuth ? Vec4(azimuth, DawnAzWarm, DawnAzCold, 0) : Vec4(0));
}

void SetGlows(ShaderValues& globals) {
    const float brightness = Lum(Rgb(Sky)) * (1 - CloudDirect * Overcast());
    const float sunset = SmoothEdge(-7, -0.5f, SunEl) * (1 - SmoothEdge(6, 18, SunEl));
    const float glow = sunset * 1.25f * AtmoGlowK + SmoothEdge(4, 20, SunEl) * AtmoGlowDay;
    const Vec3 hue = Lerp(AtmoGlowCol, NoonGlow, SmoothEdge(2, 20, SunEl));
    const float halo = AtmoHaloK * AtmoMoonB * SunIsDown();
    globals.Set("_AtmoGlow", Vec4(hue * brightness * glow, AtmoGlowWide));
    globals.Set("_AtmoHalo", Vec4(Norm(AtmoHaloCol) * brightness * halo, AtmoGlowTight));
}

void SetHorizon(ShaderValues& globals, float dip) {
    const float radians = dip * DegToRad;
    globals.Set("_AtmoPar", Vec4(std::sin(radians), std::cos(radians), AtmoGradPow, AtmoStarVeil));
    globals.Set("_AtmoExt", Vec4(AtmoExt, AtmoMaxAir));
}

void SetDirections(ShaderValues& globals) {
    globals.Set("_AtmoSky0", Vec4(Visible(SunDir, 0), SkyZoomFix));
    globals.Set("_AtmoMoon0", Vec4(Visible(MoonDir, 0), DawnAzimuth ? Max(DawnAzHeight, 0) : 0));
}

void SetHaze(ShaderValues& globals) {
    HazeNow = HazeByLight ? Max(HazeMin, InverseLerp(HazeLightZero, 1, Lum(Rgb(Light)))) : 1;
    const bool litFog = FogByLight && FleetCamera::Cine;
    globals.Set("_AtmoLit", Vec4(HazeNow, Lerp(HazeFarMin, 1, HazeNow), litFog, SeaReflect));
}

}  // namespace

Vec3 AirT(float height) {
    return glm::exp(-AtmoExt * (Min(AirMass(height), AtmoMaxAir) - 1));
}

void SetAtmo() {
    ShaderValues& globals = ShaderGlobals();
    if (!Atmo) {
        globals.Set("_AtmoH", Vec4(0));
        globals.Set("_SeaLV2", Vec4(0));
        SkyTopNow = SkyLowNow = Sky;
        return;
    }
    SetHaze(globals);
    SetGradient(globals);
    SetGlows(globals);
    SetHorizon(globals, Dip);
    SetDirections(globals);
    SetSeaLight();
}

void AtmosphereDefaults() {
    ShaderValues& globals = ShaderGlobals();
    const Vec3 overhead{0, 0, -1};
    SetHorizon(globals, 0);
    globals.Set("_AtmoH", DaySky.WithAlpha(0));
    globals.Set("_AtmoA", DaySky.WithAlpha(AtmoSidePow));
    globals.Set("_AtmoZ", Vec4(AtmoZenith, AtmoBandW));
    globals.Set("_AtmoSky0", Vec4(overhead, 0));
    globals.Set("_AtmoMoon0", Vec4(overhead, 0));
    globals.Set("_AtmoGlow", Vec4(0, 0, 0, AtmoGlowWide));
    globals.Set("_AtmoHalo", Vec4(0, 0, 0, AtmoGlowTight));
    globals.Set("_AtmoLit", Vec4(1, 1, 0, 0));
    globals.Set("_AtmoAz", Vec4(0));
}

}  // namespace Korvane::DayNight
