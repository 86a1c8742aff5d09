/*
 * Hands the sea's light to the shaders as global values: where the sun and moon stand, the colours
 * of their paths on the water, the light within the water, its tint and its mirroring at night.
 * SetSeaLight, SetSeaTint and SetNightPar read shared state such as Light, CloudNow and the
 * elevations, which must be up to date before they run. SeaLightDefaults puts resting values in
 * their place, and SeaDebug chooses a test mode.
 */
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

constexpr float SubsurfaceShare = 0.55f;
constexpr int SeaDbgRampWidth = 4096;

int seaDebug = 0;
TexturePtr seaDbgTex;

// Eight levels of grey, over and over: where the water's coordinates lose precision, the steps
// smear or jump.
TexturePtr MakeSeaDbgRamp() {
    Image ramp(SeaDbgRampWidth, 1);
    for (int i = 0; i < SeaDbgRampWidth; ++i) {
        // The levels run 0, 36, 72, 109 and on up to 255. The width of 4096 is a multiple of 8, so
        // the pattern has no seam where the texture repeats.
        const auto level = static_cast<uint8_t>(i % 8 * 255 / 7);
        uint8_t* texel = ramp.Pixel(i, 0);
        texel[0] = texel[1] = texel[2] = level;
        texel[3] = 255;
    }
    TexturePtr texture =
        Texture::Create(std::move(ramp), {Filter::Bilinear, Wrap::Repeat, Wrap::Repeat});
    texture->name = "SeaDbgRamp";
    return texture;
}

// The elevations between which a body's path comes in.
struct PathStyle {
    float riseFrom;
    float riseTo;
};

constexpr PathStyle BroadPath{-0.8f, 0.8f};

// A direction of the scene that is never below the horizon, and 1 over the cosine of its elevation.
Vec4 SeaDir(Vec3 direction) {
    direction.z = Max(direction.z, 0);
    const Vec3 inScene = Visible(direction, 0);
    // With a body overhead the cosine nears 0; its floor of 0.05 caps the inverse at 20.
    return {inScene, 1 / Max(Length(Vec2(inScene)), 0.05f)};
}

void SetSubsurface(ShaderValues& globals) {
    if (!SeaLightV2) {
        globals.Set("_SeaLV2", Vec4(0));
        return;
    }
    // Cover up to 0.55 takes nothing, and at the default CloudDirect full cover leaves 0.15.
    const float throughCloud = 1 - CloudDirect * SmoothEdge(0.55f, 1, CloudNow);
    const float sun = SmoothEdge(-1.5f, 4, SunEl);
    const float moon = SmoothEdge(-1.5f, 4, MoonEl) * SunIsDown() * std::sqrt(Clamp01(MoonRel));
    const Vec3 sunColor = Rgb(SeaSunCol) * AirT(SunDir.z);
    const Vec3 moonColor =
        Rgb(SeaMoonCol) * AirT(MoonDir.z) * SeaMoonK * Clamp01(MoonRel) * SeaSssMoonK;
    const Vec3 sunlitWater = Lerp(Rgb(SeaSssDawn), Rgb(SeaSssDay), SmoothEdge(3, 22, SunEl));
    const float slope = Max(SeaSlopeK, 0);

    globals.Set("_SeaLV2", Vec4(1, 0.55f * slope, Max(SeaSssK, 0), slope));
    globals.Set("_SeaLV2S", Vec4(Vec3(SeaDir(SunDir)), sun * throughCloud));
    globals.Set("_SeaLV2M", Vec4(Vec3(SeaDir(MoonDir)), moon * throughCloud));
    // Only the brightness of the sunlight goes in. The hue is the water's own, which passes from
    // dawn's to day's between 3 and 22 degrees.
    globals.Set("_SeaLV2SS", Vec4(sunlitWater * SubsurfaceShare * Lum(sunColor), 0));
    globals.Set("_SeaLV2MS", Vec4(Rgb(SeaSssMoon) * SubsurfaceShare * Lum(moonColor), 0));
}

void SetPaths(ShaderValues& globals) {
    const PathStyle style = SeaPathFix ? PathStyle{SeaRiseEl0, SeaRiseEl1} : BroadPath;
    const bool simpleWaves = SeaWaves::Quality() == 1;
    const float throughCloud = SeaPathFix ? 1 - Overcast() : 1 - CloudDirect * CloudNow;
    const float dimming = SeaPathFix && simpleWaves ? SeaPathQ1K : 1;
    const auto pathColor = [&](Vec3 color, Vec3 direction, float elevation, float strength) {
        strength *= throughCloud * SmoothEdge(style.riseFrom, style.riseTo, elevation);
        // The last component tells whether there is a path at all. It is judged without `dimming`,
        // so that simple waves weaken a path but never switch it off.
        return Vec4(color * AirT(direction.z) * strength * dimming, strength > 0.001f);
    };

    globals.Set("_SeaSunD", SeaDir(SunDir));
    globals.Set("_SeaMoonD", SeaDir(MoonDir));
    globals.Set("_SeaSunC", pathColor(Rgb(SeaSunCol), SunDir, SunEl, 1));
    globals.Set("_SeaMoonC",
                pathColor(Rgb(SeaMoonCol), MoonDir, MoonEl, SeaMoonK * MoonRel * SunIsDown()));
}

}  // namespace

void SetSeaLight() {
    SetSubsurface(ShaderGlobals());
    if (SeaReflect) SetPaths(ShaderGlobals());
}

void SetSeaTint() {
    // Goes by the brightness of Light rather than the sun's elevation, so MixLight must have run
    // first for the tint to fit the frame.
    const float day = SmoothEdge(SeaTintLo, SeaTintHi, Lum(Rgb(Light)));
    // The cover is squared, so half of it brings a quarter of the storm's change.
    const float brightness = Lerp(SeaNightMul, 1, day) * Lerp(1, SeaStormMul, Square(CloudNow));
    const Vec4 tint(Lerp(Rgb(SeaNightHue), Vec3(1), day) * brightness, 1);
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
    // Half cover leaves a quarter of the sparkle, and a `moon` of 1 takes 60% of what remains, so
    // both together leave a tenth.
    const float sparkle = mirroring * Square(1 - CloudNow) * NightSparkK * (1 - 0.6f * moon);
    const float moonClarity = Clamp01((1 - 0.7f * CloudNow) * moon);
    globals.Set("_NightTr", Vec4(NightTroughV2 ? night * NightTroughK : 0, moonClarity, 0, 0));
    globals.Set("_NightPar",
                Vec4(NightCrispHills ? night : 0, mirroring * NightReflK, sparkle, NightReflGain));
}

void SeaLightDefaults() {
    ShaderValues& globals = ShaderGlobals();
    constexpr UniformId unlit[] = {"_SeaSunC", "_SeaMoonC", "_SeaLV2", "_SeaLV2S", "_SeaLV2M"};
    for (const UniformId id : unlit) {
        globals.Set(id, Vec4(0));
    }
    // A level direction, for which the inverse cosine in the last component is 1, in keeping with
    // SeaDir.
    globals.Set("_SeaSunD", Vec4(0, 1, 0, 1));
    globals.Set("_SeaMoonD", Vec4(0, 1, 0, 1));
    seaDebug = 0;
    globals.Set("_SeaDbg", 0.0f);
}

int SeaDebug() {
    return seaDebug;
}

void SeaDebug(int mode) {
    seaDebug = Clamp(mode, 0, 2);
    // The ramp is built when mode 2 is first asked for and then kept, even through
    // SeaLightDefaults. A mode out of range is clamped, so 5 counts as 2.
    if (seaDebug == 2 && !seaDbgTex) seaDbgTex = MakeSeaDbgRamp();
    if (seaDbgTex) ShaderGlobals().Set("_SeaDbgTex", seaDbgTex);
    ShaderGlobals().Set("_SeaDbg", static_cast<float>(seaDebug));
}

}  // namespace Korvane::DayNight
