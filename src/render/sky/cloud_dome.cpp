/*
 * Paints the clouds on a dome, with a pattern built in the background. The constructor starts the
 * pattern if the shader exists, and Ready turns it into a texture once the task is done; Draw
 * needs Ready to have returned true. Each Draw first moves the clouds on in Evolve, then sends the
 * new drift and evolution to the shader in SetValues.
 */
#include "render/sky/cloud_dome.h"

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "render/sky/cloud_noise.h"
#include "render/sky/cloud_puffs.h"
#include "render/sky/weather_view.h"

namespace Korvane::WeatherView {
namespace {

constexpr float EvolutionPeriod = 1000;

constexpr std::array Coarseness{3, 2, 2, 1};  // by quality

constexpr int DomeRings = 21;
constexpr int DomeSegments = 32;
constexpr float LowestDeg = -35;

// The floor of 1 keeps the divisions by a period sound. Evolve and SetValues must both use this,
// as drift is counted in these periods.
Vec3 Periods(Vec3 heights) {
    return glm::max(V2PeriodH * heights, Vec3(1));
}

}  // namespace

// Rings are 125 / 20 = 6.25 degrees apart. Each has 33 vertices for 32 segments, the last lying on
// the first, so that no triangle needs to wrap round. The top ring is a single point repeated.
MeshData BuildCloudDome() {
    MeshData dome;
    for (int ring = 0; ring < DomeRings; ++ring) {
        const float elevation = (LowestDeg + (90 - LowestDeg) * ring / (DomeRings - 1)) * DegToRad;
        for (int segment = 0; segment <= DomeSegments; ++segment) {
            const float bearing = 2 * Pi * static_cast<float>(segment) / DomeSegments;
            dome.positions.emplace_back(std::cos(elevation) * std::cos(bearing),
                                        std::cos(elevation) * std::sin(bearing),
                                        -std::sin(elevation));
        }
    }
    const auto at = [](int ring, int segment) {
        return static_cast<uint32_t>((DomeSegments + 1) * ring + segment);
    };
    for (int ring = 0; ring + 1 < DomeRings; ++ring) {
        for (int segment = 0; segment < DomeSegments; ++segment) {
            dome.AddTriangle(at(ring, segment), at(ring + 1, segment), at(ring, segment + 1));
            dome.AddTriangle(at(ring, segment + 1), at(ring + 1, segment),
                             at(ring + 1, segment + 1));
        }
    }
    return dome;
}

CloudDome::CloudDome(TaskPool& pool)
    : material(Material::Create("Game/WeatherCloudV2")),
      mesh(BoundlessMesh(BuildCloudDome(), "WxCloudsV2Dome")) {
    if (material) {
        pattern = pool.Run(BuildCloudPattern);
    } else {
        Log::Warn("[WeatherView] Game/WeatherCloudV2 missing / unsupported: V1 clouds used");
    }
}

bool CloudDome::Ready() {
    if (!material) return false;
    // Must come before the task is looked at, because TextureOf has taken the image out of it by
    // then.
    if (painted) return true;
    if (!pattern.Done()) return false;
    TexturePtr texture = TextureOf(pattern, Tiling, "WxCloudsV2",
                                   "[WeatherView] clouds V2 failed, V1 clouds used: ");
    if (!texture) {
        material = nullptr;  // the puffs, for the rest of the run
        return false;
    }
    // Set as a global and not in values, which Begin empties at each drawing.
    ShaderGlobals().Set("_CvTex", std::move(texture));
    painted = true;
    return true;
}

// To be called once a frame, as each call moves the clouds on by a whole WeatherStep.
void CloudDome::Draw(const CloudScene& scene) {
    const Vec3 heights = LayerHeights(scene.sizeScale);
    Evolve(scene, heights);
    SetValues(scene, heights);
    picture.Draw(scene.view, Coarseness[Quality()], mesh, material, values);
}

void CloudDome::Evolve(const CloudScene& scene, Vec3 heights) {
    const float seconds = WeatherStep();
    evolution =
        Repeat(evolution + seconds * Max(CloudEvolve, 0) / Max(V2CycleS, 10), EvolutionPeriod);
    const Vec3 periods = Periods(heights);
    for (int layer = 0; layer < LayerCount; ++layer) {
        // A higher layer, at the same speed, crosses less of the sky.
        const Vec2 moved = DriftOf(layer, scene.wind, seconds) * heights[layer] / LayerH0[layer];
        // Whole periods can be dropped since the pattern repeats, and the fraction stays precise
        // however long the game runs. A move of 3 over a period of 95.2 adds 0.03.
        drift[layer] = glm::fract(drift[layer] + moved / periods[layer]);
    }
}

void CloudDome::SetValues(const CloudScene& scene, Vec3 heights) {
    const Vec3 periods = Periods(heights);
    const auto offset = [&](int layer) {
        // Divided as doubles, so that a place far out on the map keeps its fraction. A centre of
        // 1000 over 95.2 is 10.504; less a drift of 0.6, the offset wraps from -0.096 to 0.904.
        const Vec2d travelled = Vec2d(scene.centre) / static_cast<double>(periods[layer]);
        return glm::fract(Vec2(glm::fract(travelled)) - drift[layer]);
    };
    const float dip = scene.dip * DegToRad;

    // Begin clears the values, so it has to come before the first of them is set.
    scene.Begin(values);
    values.SetKeyword("FLAT", Quality() == 0);
    values.SetKeyword("FINE", Quality() >= 2);
    const float distance = Max(scene.view.camera.farPlane * SkyDistK, 10);
    values.Set("_CvA", Vec4(distance, std::sin(dip), std::cos(dip), scene.EyeHeight()));
    values.Set("_CvB", Vec4(Clamp(CloudHorizonFade, 0, 0.98f), Max(CloudLightK, 0),
                            Clamp01(scene.alpha), Quality() >= 2));
    values.Set("_CvH", Vec4(heights, 0));
    values.Set("_CvR", Vec4(heights * V2ReachH, scene.coverRadius));
    values.Set("_CvP", Vec4(heights * V2PeriodH, 0));
    values.Set("_CvO0", Vec4(offset(0), offset(1)));
    values.Set("_CvO1", Vec4(offset(2), scene.centre));
    values.Set("_CvW", Vec4(Wind::BlowsTo(scene.wind.from), evolution, 0));
    values.Set("_CvK3", Vec4(scene.HorizonFade(), 0));
    values.Set("_CvC", Vec4(V2Alpha, 0));
}

}  // namespace Korvane::WeatherView
