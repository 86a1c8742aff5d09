#include "render/sky/cloud_puffs.h"

#include "core/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "map/map_plane.h"
#include "render/sky/cloud_shadows.h"
#include "render/sky/cumulus_atlas.h"
#include "render/sky/weather_view.h"

namespace Korvane::WeatherView {
namespace {

// By quality and layer.
constexpr int CloudN[][LayerCount]{{150, 0, 0}, {220, 130, 50}, {450, 300, 150}, {900, 600, 300}};

constexpr Vec3 RainDarkening{1, 0.7f, 0.3f};
constexpr float CirrusStretch = 3.5f;

constexpr float BattleNoiseCells = 8;  // banks of cloud across a layer's tile

// Of the lowest layer; higher ones are drawn before it. Three after the sky's dome, and so after
// the stars, the sun and the moon.
constexpr int SkyQueue = 2496;
constexpr int FieldQueue = 2952;

// Nothing when the camera is at the layer or above it.
float CameraFade(const Camera& camera, float height) {
    if (!SkyLayer || SkyCamFadeK <= 0) return 1;
    const float eye = Max(SeaLevelZ - camera.Object().Position().z, 0.5f);
    const float fade = (height - eye) / Max(height * SkyCamFadeK, 1);
    return fade <= 0.001f ? 0 : Min(fade, 1);
}

}  // namespace

MeshData BuildPuffs(int count, int seed, int rings, float nearShare) {
    const float near = std::nearbyint(Clamp01(nearShare) * static_cast<float>(count));
    const int inner = rings < 2 ? count : Clamp(static_cast<int>(near), 1, count);
    const int outer = count - inner;
    Random random(seed);
    MeshData mesh;
    // From the outside in, so that near puffs cover far ones.
    for (int puff = 0; puff < count; ++puff) {
        const int ring = puff < outer ? rings - 1 - (rings - 1) * puff / outer : 0;
        AddRandomQuad(mesh, random, static_cast<float>(ring));
    }
    return mesh;
}

Vec4 CuVec(bool ready) {
    return {ready, ready && PhysClouds, Clamp(PhysLean, 0, 0.6f), Max(PhysCycleS, 10)};
}

void CloudDrift::Advance(WindSample wind, float distanceScale) {
    for (int layer = 0; layer < LayerCount; ++layer) {
        // The outermost ring's side, which every other ring's divides.
        const float period = std::ldexp(TileRadii()[layer] * distanceScale, Rings(layer));
        of[layer] =
            glm::mod(of[layer] + DriftOf(layer, wind, WeatherStep()) * distanceScale, period);
    }
}

CloudPuffs::CloudPuffs() {
    for (Layer& layer : layers) {
        layer.material = Material::Create("Game/WeatherCloud");
    }
}

void CloudPuffs::Draw(const CloudScene& scene, const CloudDrift& drift) {
    SetShared(scene);
    for (int layer = 0; layer < LayerCount; ++layer) {
        DrawLayer(scene, layer, drift.of[layer]);
    }
}

bool CloudPuffs::CumulusReady() {
    if (!CumulusClouds) return false;
    if (atlas) return true;
    if (!atlasWork.Active()) {
        atlasWork = TaskPool::Shared().Run([kind = CuBillow] { return BuildCumulusAtlas(kind); });
    }
    // A clip waits for the shapes, to have them from its first frame.
    if (!atlasWork.Done() && !ClipOverride) return false;
    atlas = TextureOf(atlasWork, {.filter = Filter::Trilinear, .mipmaps = true}, "WxCumulus",
                      "[WeatherView] cumulus texture failed, old puffs used: ");
    if (!atlas) {
        CumulusClouds = false;  // plain blobs, for the rest of the run
        return false;
    }
    ShaderGlobals().Set("_WxCuTex", atlas);
    return true;
}

void CloudPuffs::SetShared(const CloudScene& scene) {
    const bool cumulus = CumulusReady();
    const float dip = scene.dip * DegToRad;
    scene.Begin(values);
    const float skyDistance = Max(scene.view.camera.farPlane * SkyDistK, 10);
    values.Set("_WxK", SkyLayer ? Vec4(1, skyDistance, std::sin(dip), std::cos(dip)) : Vec4(0));
    values.Set("_WxK3", Vec4(scene.HorizonFade(), Clamp(SkyFlat, 0.1f, 1)));
    values.Set("_WxK4", Vec4(Max(SkyThickK, 0), Max(SkyThickRain, 0), Max(SkyDenseWide, 0), 0));
    values.Set("_WxCu", CuVec(cumulus));
    values.Set("_WxD", Vec4(Wind::BlowsTo(scene.wind.from), scene.centre));
    if (scene.evenCover) SetBattle(scene);
}

// A battle's cover is the same everywhere: noise breaks each layer into banks, and the world's
// cloud shadows do not fall on the battle's puffs.
void CloudPuffs::SetBattle(const CloudScene& scene) {
    const Vec3 tiles = TileRadii() * (2 * scene.distanceScale / BattleNoiseCells);
    values.Set("_WxSh", Vec4(0, 0, 0, ShadowsActive() ? 1 : 0));
    values.Set("_WxNs", Vec4(tiles, BattleNoiseCells));
}

void CloudPuffs::DrawLayer(const CloudScene& scene, int index, Vec2 drift) {
    const float height = LayerHeights(scene.sizeScale)[index];
    const float alpha = CameraFade(scene.view.camera, height) * LayerAlpha[index] * scene.alpha;
    const std::pair wanted(CloudN[Quality()][index], Rings(index));
    if (wanted.first < 1 || alpha <= 0) return;

    Layer& layer = layers[index];
    if (layer.builtFor != wanted) {
        layer.mesh = BoundlessMesh(
            BuildPuffs(wanted.first, 1580 + 17 * index, wanted.second, SkyNearShare), "WxPuffs");
        layer.builtFor = wanted;
    }
    layer.material->state.queue = (SkyLayer ? SkyQueue : FieldQueue) - index;

    const float side = 2 * TileRadii()[index] * scene.distanceScale;
    const float size = (SkyLayer ? SkySize0 : LayerSize0)[index] * scene.sizeScale;
    const float reach = LayerR[index] * scene.distanceScale * Lerp(0.5f, 1, scene.visibility);
    Vec4 channel(0);
    channel[index] = 1;
    values.Set("_WxL", Vec4(side, height, size, index));
    values.Set("_WxK2", Vec4(scene.EyeHeight(), Max(side / 2, scene.coverRadius),
                             Max(SkyRingGrow, 0.1f), Clamp(SkyCross, 0.3f, 0.95f)));
    values.Set("_WxO", Vec4(drift, 0.55f * reach, reach));
    values.Set("_WxP", Vec4(alpha, index == LayerCount - 1, CirrusStretch, RainDarkening[index]));
    values.Set("_WxCh", channel);
    scene.view.Draw(layer.mesh, layer.material, &values);
}

}  // namespace Korvane::WeatherView
