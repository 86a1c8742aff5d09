/*
 * Packs the weather's figures into shader globals that outlast the call. ShadowGlobals writes the
 * full set while shadows are on and hands over to HideShadows when they are off; ShadowNow follows
 * the same switch. ShadowDefaults hides the shadows first, then fills in the remaining figures.
 */
#include "render/sky/cloud_shadows.h"

#include "render/sky/cloud_puffs.h"
#include "render/sky/thunder.h"
#include "render/sky/weather_view.h"

namespace Korvane::WeatherView {

bool ShadowsActive() {
    return On && Shadows && Quality() > 0;
}

void ShadowGlobals(bool on, const CloudDrift& drift) {
    if (!on) return HideShadows();
    ShadowNow = true;
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_WxSh", Vec4(1, Clamp01(ShadowK), Clamp01(ShadowFloor), 1));
    globals.Set("_WxCap", MountainCaps ? Vec4(Clamp01(CapK), Max(SkyThickK, 0.01f),
                                              Max(SkyThickRain, 0), Clamp(CapEdge, 0.05f, 1))
                                       : Vec4(0));
    globals.Set("_WxShH", Vec4(LayerHeights(WorldScale()), Max(ShadowMaxOff, 0)));
    // Reach shrinks to half at zero visibility, and 0.55 is the inner share of it, both as in
    // CloudPuffs::DrawLayer. Change them together, or shadows and puffs part.
    globals.Set("_WxShR", Vec4(LayerR * (VisNow * 0.5f + 0.5f), 0.55f));
    globals.Set("_WxShW", Vec4(1, ShadowMidW, ShadowHighW, alphaAll));
    globals.Set("_WxDr", Vec4(drift.of[0], drift.of[1]));
    globals.Set("_WxDr2", Vec4(drift.of[2], 0, 0));
    // A tile is two radii wide and holds 8 cells, so a radius of 50 gives cells of 12.5.
    globals.Set("_WxNs", Vec4(TileRadii() * (2.0f / 8), 8));
}

void HideShadows() {
    ShadowNow = false;
    ShaderGlobals().Set("_WxSh", Vec4(0));
    ShaderGlobals().Set("_WxCap", Vec4(0));
}

void SetGloom(float cloud, float rain, float visibility) {
    const float overcast = SmoothEdge(0.6f, 0.95f, cloud);
    // Rain counts only as far as the sky is overcast: overcast 0.5 with rain 0.4 gives 0.2.
    ShaderGlobals().Set("_WxGloom", Vec4(overcast, overcast * rain, 1 - visibility, 0));
}

void ShadowDefaults() {
    HideShadows();
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_WxShH", Vec4(17, 35, 70, 3));
    globals.Set("_WxShR", Vec4(1100, 1600, 2200, 0.55f));
    globals.Set("_WxShW", Vec4(1, 0.55f, 0.12f, 0));
    globals.Set("_WxDr", Vec4(0));
    globals.Set("_WxDr2", Vec4(0));
    globals.Set("_WxNs", Vec4(12.5f, 20, 30, 8));
    SetGloom(0, 0, 1);
    Thunder::Defaults();
}

}  // namespace Korvane::WeatherView
