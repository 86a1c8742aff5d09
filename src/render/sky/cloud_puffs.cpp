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

constexpr Vec3 LayerSize0{260, 380, 260};
constexpr Vec3 SkySize0{5, 9, 8};
constexpr Vec3 LayerAlpha{0.85f, 0.7f, 0.45f};
constexpr Vec3 RainDarkening{1, 0.7f, 0.3f};
constexpr float CirrusStretch = 3.5f;

constexpr int SkyRings = 6;
constexpr float SkyNearShare = 0.2f;  // of the puffs, on the innermost ring
constexpr float SkyRingGrow = 2.3f;
constexpr float SkyCross = 0.75f;  // how far out in a ring the next takes over
constexpr float SkyFlat = 0.45f;
constexpr float SkyDenseWide = 0.6f;
constexpr float PhysLean = 0.22f;
constexpr float PhysCycleS = 90;
constexpr float BattleNoiseCells = 8;  // banks of cloud across a layer's tile

// Of the lowest layer; higher ones are drawn before it. Three after the sky's dome, and so after
// the stars, the sun and the moon.
constexpr int SkyQueue = 2496;
constexpr int FieldQueue = 2952;

int Rings() {
    return SkyLayer ? SkyRings : 1;
}

float CameraFade(const Camera& camera, float height) {
    if (!SkyLayer || SkyCamFadeK <= 0) return 1;
    const float eye = SeaLevelZ - camera.Object().Position().z;
    return Clamp01((height - eye) / Max(height * SkyCamFadeK, 1));
}

}  // namespace

MeshData BuildPuffs(int count, int seed, int rings) {
    const int inner = rings < 2 ? count : Clamp(RoundToInt(SkyNearShare * count), 1, count);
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

void CloudDrift::Advance(WindSample wind, float distanceScale) {
    for (int layer = 0; layer < LayerCount; ++layer) {
        // The outermost ring's side, which every other ring's divides.
        const float period = std::ldexp(TileRadii()[layer] * distanceScale, Rings());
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
    values.Set("_WxK2", Vec4(scene.EyeHeight(), scene.coverRadius, SkyRingGrow, SkyCross));
    values.Set("_WxK3", Vec4(scene.HorizonFade(), SkyFlat));
    values.Set("_WxK4", Vec4(SkyThickK, SkyThickRain, SkyDenseWide, 0));
    values.Set("_WxCu", Vec4(cumulus, cumulus && PhysClouds, PhysLean, PhysCycleS));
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
    const std::pair wanted(CloudN[Quality()][index], Rings());
    if (wanted.first < 1 || alpha <= 0) return;

    Layer& layer = layers[index];
    if (layer.builtFor != wanted) {
        layer.mesh = BoundlessMesh(BuildPuffs(wanted.first, 1580 + 17 * index, Rings()), "WxPuffs");
        layer.builtFor = wanted;
    }
    layer.material->state.queue = (SkyLayer ? SkyQueue : FieldQueue) - index;

    const float side = 2 * TileRadii()[index] * scene.distanceScale;
    const float size = (SkyLayer ? SkySize0 : LayerSize0)[index] * scene.sizeScale;
    const float reach = LayerR[index] * scene.distanceScale * Lerp(0.5f, 1, scene.visibility);
    Vec4 channel(0);
    channel[index] = 1;
    values.Set("_WxL", Vec4(side, height, size, index));
    values.Set("_WxO", Vec4(drift, 0.55f * reach, reach));
    values.Set("_WxP", Vec4(alpha, index == LayerCount - 1, CirrusStretch, RainDarkening[index]));
    values.Set("_WxCh", channel);
    scene.view.Draw(layer.mesh, layer.material, &values);
}

}  // namespace Korvane::WeatherView
