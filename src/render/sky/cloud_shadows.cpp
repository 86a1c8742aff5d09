#include "render/sky/cloud_shadows.h"

#include "render/sky/cloud_puffs.h"
#include "render/sky/thunder.h"
#include "render/sky/weather_view.h"

namespace Korvane::WeatherView {
namespace {

void SetLayers(const CloudDrift& drift) {
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_WxShW", Vec4(1, ShadowMidW, ShadowHighW, alphaAll));
    globals.Set("_WxDr", Vec4(drift.of[0], drift.of[1]));
}

}  // namespace

bool ShadowsActive() {
    return On && Shadows && Quality() > 0;
}

void ShowShadows(const CloudDrift& drift) {
    ShadowNow = true;
    ShaderGlobals().Set("_WxSh", Vec4(1, Clamp01(ShadowK), Clamp01(ShadowFloor), 1));
    SetLayers(drift);
}

void HideShadows() {
    ShadowNow = false;
    ShaderGlobals().Set("_WxSh", Vec4(0));
}

void SetGloom(float cloud, float rain, float visibility) {
    const float overcast = SmoothEdge(0.6f, 0.95f, cloud);
    ShaderGlobals().Set("_WxGloom", Vec4(overcast, overcast * rain, 1 - visibility, 0));
}

void ShadowDefaults() {
    HideShadows();
    SetLayers({});
    SetGloom(0, 0, 1);
    Thunder::Defaults();
}

}  // namespace Korvane::WeatherView
