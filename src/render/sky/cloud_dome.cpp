#include "render/sky/cloud_dome.h"

#include "core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "render/sky/cloud_noise.h"
#include "render/sky/weather_view.h"

namespace Korvane::WeatherView {
namespace {

// In heights of the layer.
constexpr Vec3 V2ReachH{94, 73, 55};
constexpr Vec3 V2PeriodH{5.6f, 5.7f, 6};
constexpr Vec3 V2Alpha{0.95f, 0.8f, 0.5f};

constexpr float V2CycleS = 150;
constexpr float EvolutionPeriod = 1000;

constexpr std::array Coarseness{3, 2, 2, 1};  // by quality

constexpr int Rings = 14;
constexpr int Segments = 48;

}  // namespace

CloudDome::CloudDome()
    : material(Material::Create("Game/WeatherCloudV2")),
      mesh(BoundlessMesh(BuildDome(Rings, Segments, false), "WxCloudsV2Dome")) {
    if (material) {
        pattern = TaskPool::Shared().Run(BuildCloudPattern);
    } else {
        Log::Warn("[WeatherView] Game/WeatherCloudV2 missing / unsupported: V1 clouds used");
    }
}

void CloudDome::Draw(const CloudScene& scene) {
    if (pattern.Active()) {
        // The shader never shrinks it, so it needs no mipmaps.
        TexturePtr texture =
            TextureOf(pattern, {.wrapU = Wrap::Repeat, .wrapV = Wrap::Repeat}, "WxCloudsV2",
                      "[WeatherView] clouds V2 failed, V1 clouds used: ");
        if (!texture) {
            // Usable no more: the puffs stand in for the rest of the run.
            material = nullptr;
            return;
        }
        ShaderGlobals().Set("_CvTex", std::move(texture));
    }
    const Vec3 heights = LayerHeights(scene.sizeScale);
    Evolve(scene);
    SetValues(scene, heights);
    picture.Draw(scene.view, Coarseness[Quality()], mesh, material, values);
}

void CloudDome::Evolve(const CloudScene& scene) {
    const float seconds = WeatherStep();
    evolution = Repeat(evolution + seconds * Max(CloudEvolve, 0) / V2CycleS, EvolutionPeriod);
    for (int layer = 0; layer < LayerCount; ++layer) {
        const float period = V2PeriodH[layer] * LayerH0[layer];
        drift[layer] = glm::fract(drift[layer] + DriftOf(layer, scene.wind, seconds) / period);
    }
}

void CloudDome::SetValues(const CloudScene& scene, Vec3 heights) {
    const Vec3 periods = heights * V2PeriodH;
    const auto offset = [&](int layer) {
        const Vec2d travelled = Vec2d(scene.centre) / static_cast<double>(periods[layer]);
        return glm::fract(Vec2(glm::fract(travelled)) - drift[layer]);
    };
    const float dip = scene.dip * DegToRad;

    scene.Begin(values);
    values.SetKeyword("FLAT", Quality() == 0);
    values.SetKeyword("FINE", Quality() >= 2);
    values.Set("_CvA", Vec4(0, std::sin(dip), std::cos(dip), scene.EyeHeight()));
    values.Set("_CvB",
               Vec4(Clamp(CloudHorizonFade, 0, 0.98f), Max(CloudLightK, 0), scene.alpha, 0));
    values.Set("_CvH", Vec4(heights, 0));
    values.Set("_CvR", Vec4(heights * V2ReachH, scene.coverRadius));
    values.Set("_CvP", Vec4(periods, 0));
    values.Set("_CvO0", Vec4(offset(0), offset(1)));
    values.Set("_CvO1", Vec4(offset(2), scene.centre));
    values.Set("_CvW", Vec4(Wind::BlowsTo(scene.wind.from), evolution, 0));
    values.Set("_CvK3", Vec4(scene.HorizonFade(), 0));
    values.Set("_CvC", Vec4(V2Alpha, 0));
}

}  // namespace Korvane::WeatherView
