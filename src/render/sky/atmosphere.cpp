/*
 * Turns the sun, the moon, the sky's colour and the cloud into the shader globals of the air.
 * SetAtmo calls the setters in an order that matters: SetHaze works out HazeNow, which SetGradient
 * then reads for the horizon. LowSunBand ties the two-sided sky to a low sun. With Atmo off, just
 * two globals are zeroed here and the others keep their last values, while AtmosphereDefaults
 * writes a plain sky from DaySky, without glows.
 */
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

constexpr float TwilightSidePow = 3.1f;
constexpr Vec3 NoonGlow{1, 0.97f, 0.9f};

// 1 from dusk until the sun is well up: while the sky has a bright and a dark side.
float LowSunBand() {
    return SmoothEdge(-9, -1.5f, SkyEl) * (1 - SmoothEdge(8, 20, SkyEl));
}

// The colour opposite the sun, a mix of the night sky and the tinted shadow. Outside the low sun's
// band the strength is 0 and this is simply Sky, so both sides match.
Vec3 AntiSolarColor(float night) {
    const float twilight = night * SmoothEdge(-10, -1, SkyEl);
    const Vec3 dark = Norm(Rgb(SkyTint)) * Max(LastEye * SkyNightK, 0.03f);
    const Vec3 shadow = Norm(Rgb(AtmoAntiTint)) * Lum(Rgb(Sky)) * (1 - 0.8f * twilight);
    const float strength = LowSunBand() * Clamp01(0.22f * night + AtmoAntiK);
    return Lerp(Rgb(Sky), Lerp(dark, shadow, 0.55f), strength);
}

void SetGradient(ShaderValues& globals) {
    const float night = 1 - SmoothEdge(-3, 11, SkyEl);
    const float side = LowSunBand() * night;
    const Vec3 zenith =
        Rgb(AtmoZenith) * Vec3(0.78f, 0.88f, 1) * (1.0f - side * Vec3(0.58f, 0.58f, 0.35f));
    // Haze is what brightens the horizon, so a dark sky is nearly even.
    const float flattening = Clamp01(HazeSkyFlat) * (1 - SmoothEdge(-8, -1, SunEl));
    const float gradient = HazeByLight ? Lerp(1, HazeNow, flattening) : 1;
    // At a gradient of 1 the horizon has the full colour of Sky, and near 0 it sinks to the
    // zenith's. Deep in the night, with HazeNow at 0.05, a zenith red of 0.33 gives 0.33 + 0.05 *
    // 0.67 = 0.36.
    const Vec3 horizon = Lerp(zenith, Vec3(1), gradient);

    SkyLowNow = Opaque(Rgb(Sky) * horizon);
    SkyTopNow = Opaque(Rgb(Sky) * zenith);
    globals.Set("_AtmoH", SkyLowNow);
    globals.Set("_AtmoA",
                Vec4(AntiSolarColor(night) * horizon, Lerp(AtmoSidePow, TwilightSidePow, side)));
    // Sent as a ratio, since _AtmoH already has the horizon multiplied in; the floor prevents a
    // division by zero.
    globals.Set("_AtmoZ", Vec4(zenith / glm::max(horizon, Vec3(0.0001f)), AtmoBandW));

    const float azimuth = LowSunBand() * (1 - 0.7f * SmoothEdge(0.6f, 1, CloudNow));
    globals.Set("_AtmoAz", DawnAzimuth ? Vec4(azimuth, DawnAzWarm, DawnAzCold, 0) : Vec4(0));
}

void SetGlows(ShaderValues& globals) {
    const float brightness = Lum(Rgb(Sky)) * OvercastDirK();
    const float sunset = SmoothEdge(-7, -0.5f, SunEl) * (1 - SmoothEdge(6, 18, SunEl));
    // The two terms overlap while SunEl is between 4 and 18, so the sunset's glow passes into the
    // day's without a gap. By the defaults it is 0.56 at 3 and 0.12 from 20 up.
    const float glow = sunset * 1.25f * AtmoGlowK + SmoothEdge(4, 20, SunEl) * AtmoGlowDay;
    const Vec3 hue = Lerp(Rgb(AtmoGlowCol), NoonGlow, SmoothEdge(2, 20, SunEl));
    const float halo = AtmoHaloK * AtmoMoonB * SunIsDown();
    globals.Set("_AtmoGlow", Vec4(hue * brightness * glow, AtmoGlowWide));
    globals.Set("_AtmoHalo", Vec4(Norm(Rgb(AtmoHaloCol)) * brightness * halo, AtmoGlowTight));
}

void SetHorizon(ShaderValues& globals, float dip) {
    const float radians = dip * DegToRad;
    globals.Set("_AtmoPar",
                Vec4(std::sin(radians), std::cos(radians), AtmoGradPow, Max(1.01f, AtmoStarVeil)));
    globals.Set("_AtmoExt", Vec4(Rgb(AtmoExt), AtmoMaxAir));
}

void SetDirections(ShaderValues& globals) {
    globals.Set("_AtmoSky0", Vec4(Visible(SunDir, 0), SkyZoomFix));
    globals.Set("_AtmoMoon0", Vec4(Visible(MoonDir, 0), DawnAzimuth ? Max(DawnAzHeight, 0) : 0));
}

void SetHaze(ShaderValues& globals) {
    // Stretches the light above HazeLightZero to run from 0 to 1: a luminance of 0.56 gives 0.44 /
    // 0.88 = 0.5, so HazeNow is 0.5 and far 0.75. Dimmer light than HazeLightZero ends at HazeMin.
    const float lit = (Lum(Rgb(Light)) - HazeLightZero) / Max(0.001f, 1 - HazeLightZero);
    HazeNow = HazeByLight ? Max(HazeMin, Clamp01(lit)) : 1;
    const bool litFog = FogByLight && FleetCamera::Cine;
    const float far = HazeByLight ? HazeFarMin + (1 - HazeFarMin) * Clamp01(HazeNow) : 1;
    globals.Set("_AtmoLit", Vec4(HazeNow, far, litFog, SeaReflect));
}

}  // namespace

Vec3 AirT(float height) {
    // Less 1, so that an air mass of 1 leaves white as it is. At the cap of 15, blue falls to
    // exp(-0.2 * 14) = 0.06, but red only to 0.5.
    return glm::exp(-Rgb(AtmoExt) * (Min(AirMass(height), AtmoMaxAir) - 1));
}

float OvercastDirK() {
    return 1 - CloudDirect * Overcast();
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
    globals.Set("_AtmoZ", Vec4(Rgb(AtmoZenith), AtmoBandW));
    globals.Set("_AtmoSky0", Vec4(overhead, 0));
    globals.Set("_AtmoMoon0", Vec4(overhead, 0));
    globals.Set("_AtmoGlow", Vec4(0, 0, 0, AtmoGlowWide));
    globals.Set("_AtmoHalo", Vec4(0, 0, 0, AtmoGlowTight));
    globals.Set("_AtmoLit", Vec4(1, 1, 0, 0));
    globals.Set("_AtmoAz", Vec4(0));
}

}  // namespace Korvane::DayNight
