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
constexpr float SeaSssDistort = 0.45f;
constexpr float SeaSssMoonK = 0.5f;
constexpr float SubsurfaceShare = 0.55f;

constexpr Vec3 SeaNightHue{0.72f, 0.88f, 1};
constexpr float SeaTintLo = 0.3f;
constexpr float SeaTintHi = 0.85f;

constexpr float NightReflK = 0.85f;
constexpr float NightReflGain = 2.2f;

struct PathStyle {
    Vec4 shape;  // the core's exponent and strength; the path's width and length
    float strength;
    float riseFrom;  // the elevations between which a body's path comes in
    float riseTo;
};

constexpr PathStyle BroadPath{{700, 9, 0.035f, 0.22f}, 0.3f, -0.8f, 0.8f};
constexpr PathStyle NarrowPath{{5000, 6, 0.014f, 0.03f}, 0.25f, -0.4f, 1.2f};
constexpr float SeaPathWWind = 0.05f;
constexpr float SeaPathLenWind = 0.2f;
constexpr float SeaPathSlope = 0.45f;
constexpr float SeaPathSlopeQ1 = 0.3f;
constexpr float SeaPathQ1K = 0.6f;

int seaDebug = 0;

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
    globals.Set("_SeaLV2SC", Vec4(sunColor, SeaSssDistort));
    globals.Set("_SeaLV2MC", Vec4(moonColor, SeaSssDistort));
    globals.Set("_SeaLV2SS", Vec4(sunlitWater * SubsurfaceShare * Lum(sunColor), 0));
    globals.Set("_SeaLV2MS", Vec4(SeaSssMoon * SubsurfaceShare * Lum(moonColor), 0));
}

void SetPaths(ShaderValues& globals) {
    const PathStyle& style = SeaPathFix ? NarrowPath : BroadPath;
    const int quality = SeaWaves::Quality();
    const bool simpleWaves = quality == 1;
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
    globals.Set("_SeaPath", style.shape);
    globals.Set("_SeaPath2", Vec4(style.strength, quality >= 2, simpleWaves && SeaPathQ1, 0));
    const Vec4 wind(1, SeaPathWWind, SeaPathLenWind, simpleWaves ? SeaPathSlopeQ1 : SeaPathSlope);
    globals.Set("_SeaPath3", SeaPathFix ? wind : Vec4(0));
}

// Steps of grey that blur where texture coordinates run out of precision.
TexturePtr MakeDebugRamp() {
    Image ramp(4096, 1);
    for (int x = 0; x < ramp.width; ++x) {
        ramp.Set(x, 0, Colors::White.Shaded(static_cast<float>(x % 8 * 255 / 7) / 255));
    }
    TexturePtr texture = Texture::Create(std::move(ramp), {.wrapU = Wrap::Repeat});
    texture->name = "SeaDbgRamp";
    return texture;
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
    constexpr UniformId unlit[] = {"_SeaSunC", "_SeaMoonC", "_SeaLV2",
                                   "_SeaLV2S", "_SeaLV2M",  "_SeaPath3"};
    for (const UniformId id : unlit) {
        globals.Set(id, Vec4(0));
    }
    globals.Set("_SeaSunD", Vec4(0, 1, 0, 1));
    globals.Set("_SeaMoonD", Vec4(0, 1, 0, 1));
    globals.Set("_SeaPath", BroadPath.shape);
    globals.Set("_SeaPath2", Vec4(BroadPath.strength, 0, 0, 0));
    SetSeaDebug(0);
}

int SeaDebug() {
    return seaDebug;
}

void SetSeaDebug(int mode) {
    constexpr int precision = 2;
    ShaderValues& globals = ShaderGlobals();
    seaDebug = Clamp(mode, 0, precision);
    if (seaDebug == precision && !globals.GetTexture("_SeaDbgTex")) {
        globals.Set("_SeaDbgTex", MakeDebugRamp());
    }
    globals.Set("_SeaDbg", static_cast<float>(seaDebug));
}

}  // namespace Korvane::DayNight
