#include "render/sky/sea_light.h"

#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "map/sea/sea_quality.h"
#include "render/sky/atmosphere.h"
#include "render/sky/day_night.h"
#include "render/sky/daylight.h"
#include "render/sky/sky_maths.h"

namespace Korvane::DayNight {
namespace {

constexpr Vec3 SeaSunCol{1, 0.95f, 0.82f};
constexpr Vec3 SeaMoonCol{0.8f, 0.88f, 1};
constexpr float SeaMoonK = 0.8f;

constexpr Vec3 SeaSssDay{0.06f, 0.45f, 0.36f};
constexpr Vec3 SeaSssDawn{0.62f, 0.4f, 0.12f};
constexpr Vec3 SeaSssMoon{0.42f, 0.58f, 0.62f};
constexpr float SeaSssMoonK = 0.5f;
constexpr float SubsurfaceShare = 0.55f;

constexpr Vec3 SeaNightHue{0.72f, 0.88f, 1};
constexpr float SeaTintLo = 0.3f;
constexpr float SeaTintHi = 0.85f;

constexpr float NightReflK = 0.85f;
constexpr float NightReflGain = 2.2f;

// The elevations between which a body's path comes in.
struct PathStyle {
    float riseFrom;
    float riseTo;
};

constexpr PathStyle BroadPath{-0.8f, 0.8f};
constexpr PathStyle NarrowPath{-0.4f, 1.2f};
constexpr float SeaPathQ1K = 0.6f;

// A direction of the scene that is never below the horizon, and 1 over the cosine of its elevation.
Vec4 SeaDir(Vec3 direction) {
    direction.z = Max(direction.z, 0);
    const Vec3 inScene = Visible(direction, 0);
    return {inScene, 1 / Max(Length(Vec2(inScene)), 0.05f)};
}

void SetSubsurface(ShaderValues& globals) {
    if (!SeaLightV2) {
        globals.Set("_SeaLV2", Vec4(0));
        return;
    }
    const float throughCloud = 1 - CloudDirect * SmoothEdge(0.55f, 1, CloudNow);
    const float sun = SmoothEdge(-1.5f, 4, SunEl);
    const float moon = SmoothEdge(-1.5f, 4, MoonEl) * SunIsDown() * std::sqrt(MoonRel);
    const Vec3 sunColor = SeaSunCol * AirT(SunDir.z);
    const Vec3 moonColor = SeaMoonCol * AirT(MoonDir.z) * SeaMoonK * MoonRel * SeaSssMoonK;
    const Vec3 sunlitWater = Lerp(SeaSssDawn, SeaSssDay, SmoothEdge(3, 22, SunEl));
    const float slope = Max(SeaSlopeK, 0);

    globals.Set("_SeaLV2", Vec4(1, 0.55f * slope, Max(SeaSssK, 0), slope));
    globals.Set("_SeaLV2S", Vec4(Vec3(SeaDir(SunDir)), sun * throughCloud));
    globals.Set("_SeaLV2M", Vec4(Vec3(SeaDir(MoonDir)), moon * throughCloud));
    globals.Set("_SeaLV2SS", Vec4(sunlitWater * SubsurfaceShare * Lum(sunColor), 0));
    globals.Set("_SeaLV2MS", Vec4(SeaSssMoon * SubsurfaceShare * Lum(moonColor), 0));
}

void SetPaths(ShaderValues& globals) {
    const PathStyle& style = SeaPathFix ? NarrowPath : BroadPath;
    const bool simpleWaves = SeaWaves::Quality() == 1;
    const float throughCloud = SeaPathFix ? 1 - Overcast() : 1 - CloudDirect * CloudNow;
    const float dimming = SeaPathFix && simpleWaves ? SeaPathQ1K : 1;
    const auto pathColor = [&](Vec3 color, Vec3 direction, float elevation, float strength) {
        strength *= throughCloud * SmoothEdge(style.riseFrom, style.riseTo, elevation);
        return Vec4(color * AirT(direction.z) * strength * dimming, strength > 0.001f);
    };

    globals.Set("_SeaSunD", SeaDir(SunDir));
    globals.Set("_SeaMoonD", SeaDir(MoonDir));
    globals.Set("_SeaSunC", pathColor(SeaSunCol, SunDir, SunEl, 1));
    globals.Set("_SeaMoonC",
                pathColor(SeaMoonCol, MoonDir, MoonEl, SeaMoonK * MoonRel * SunIsDown()));
}

}  // namespace

void SetSeaLight() {
    SetSubsurface(ShaderGlobals());
    if (SeaReflect) SetPaths(ShaderGlobals());
}

void SetSeaTint() {
    const float day = SmoothEdge(SeaTintLo, SeaTintHi, Lum(Rgb(Light)));
    const float brightness = Lerp(SeaNightMul, 1, day) * Lerp(1, SeaStormMul, Square(CloudNow));
    const Vec4 tint(Lerp(SeaNightHue, Vec3(1), day) * brightness, 1);
    ShaderGlobals().Set("_SeaLitT", SeaLightTint ? tint : Vec4(1, 1, 1, 0));
}

void SetNightPar(bool on) {
    ShaderValues& globals = ShaderGlobals();
    if (!on || !Atmo) {
        globals.Set("_NightTr", Vec4(0));
        globals.Set("_NightPar", Vec4(0));
        return;
    }
    const float night = SmoothEdge(-2, -9, SunEl);
    const float moon = MoonHeight() * MoonRel;
    const float mirroring = NightSeaRefl ? night : 0;
    const float sparkle = mirroring * Square(1 - CloudNow) * (1 - 0.6f * moon);
    globals.Set("_NightTr", Vec4(NightTroughV2 ? night : 0, (1 - 0.7f * CloudNow) * moon, 0, 0));
    globals.Set("_NightPar",
                Vec4(NightCrispHills ? night : 0, mirroring * NightReflK, sparkle, NightReflGain));
}

void SeaLightDefaults() {
    ShaderValues& globals = ShaderGlobals();
    constexpr UniformId unlit[] = {"_SeaSunC", "_SeaMoonC", "_SeaLV2", "_SeaLV2S", "_SeaLV2M"};
    for (const UniformId id : unlit) {
        globals.Set(id, Vec4(0));
    }
    globals.Set("_SeaSunD", Vec4(0, 1, 0, 1));
    globals.Set("_SeaMoonD", Vec4(0, 1, 0, 1));
}

}  // namespace Korvane::DayNight
