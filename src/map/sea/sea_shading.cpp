/*
 * Packs the switches and numbers of the sea's look into vectors and sets them as shader globals.
 * SetVis covers the shore, the fog and the foam, and ends with ApplyWarp for the far waves.
 * SetDetail gets the ripple texture when it is first needed and then reuses it. ForgetDetail drops
 * both the texture and the memory of a failure, so that the next SetDetail tries again.
 */
#include "map/sea/sea_shading.h"

#include "core/log.h"
#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "map/sea/sea_detail.h"
#include "stage/battle_screen.h"

namespace Korvane::SeaWaves {
namespace {

// Blending two mip levels would double the cost, and the layers hide each other's steps.
constexpr Sampling RippleSampling{Filter::Bilinear, Wrap::Repeat, Wrap::Repeat, true};

TexturePtr detailTex;
bool detailTried = false;  // a failure leaves the sea without ripples for the rest of the run

TexturePtr LoadDetail() {
    // AntiTileOn shapes a generated texture only at this moment. Switching it later changes the
    // options in SetDetail, but not the picture until ForgetDetail.
    const TexturePtr packaged = UseFftTex ? Texture::Load("Textures/SeaDetailNorm_1024",
                                                          RippleSampling, Resources::Need::Optional)
                                          : nullptr;
    if (packaged) return packaged;
    const TexturePtr generated = Texture::Create(BuildDetail(AntiTileOn), RippleSampling);
    generated->name = "SeaDetailNorm";
    return generated;
}

// A battle has a sea of its own.
float Shown(bool wanted) {
    return wanted && !BattleScreen::Active() ? 1 : 0;
}

Vec4 DeepWater() {
    return {1, Max(DeepNearM, 0), Clamp01(DeepCrossK), Clamp(DeepWarpK, 0, 2)};
}

}  // namespace

void SetVis() {
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_SeaShoal", Shown(DepthShoaling));
    globals.Set("_ShoreV2", Vec4(Shown(ShoreWavesV2), Max(ShoreSlope, 0.005f), Max(ShoreRefrW, 4),
                                 Max(ShoreSwashK, 0)));
    globals.Set("_ShoreV2b", Vec4(Max(ShoreGamma, 0.3f), Max(ShoreFoamK, 0), Max(ShoreTrail, 0.02f),
                                  Max(ShoreNoise, 0)));
    globals.Set("_SeaVis", Vec4(Shown(HorizonFogOn), Shown(ShoreFoamOn), Shown(SlopeShadeOn),
                                Shown(WhitecapsOn)));
    ApplyWarp();
}

void ApplyWarp() {
    const float warpNear = Max(WarpNearM, 0);
    const float fadeNear = Max(SlopeFadeNearM, 0);
    const Vec4 warp(Clamp(WarpK, 0, 2), Clamp01(GroupK), Max(WarpScaleM, 50), warpNear);
    // Each far distance is held at least 1 m beyond its near one, so neither range can shrink to
    // nothing or turn round: near 120 and full 100 give 121.
    const Vec4 fade(Max(WarpFullM, warpNear + 1), fadeNear, Max(SlopeFadeFarM, fadeNear + 1),
                    Clamp01(SlopeFarK));
    ShaderValues& globals = ShaderGlobals();
    globals.Set("_SeaDeep", DeepOrganic ? DeepWater() : Vec4(0));
    globals.Set("_SeaWarp", AntiWaffle ? warp : Vec4(0));
    globals.Set("_SeaWarp2", AntiWaffle ? fade : Vec4(0));
}

void SetDetail() {
    ShaderValues& globals = ShaderGlobals();
    // Leaves before any loading, so a sea without ripples never pays for the texture.
    if (Shown(DetailNormOn) == 0) return globals.Set("_SeaDetailK", Vec4(0, DetailStrength, 0, 0));
    if (!detailTex && !detailTried) {
        // Set before the attempt, because a throw would otherwise bring the same costly try in
        // every frame.
        detailTried = true;
        try {
            detailTex = LoadDetail();
        } catch (const std::exception& error) {
            Log::Warn("[SeaWaves] detail normal map failed: {0}", error.what());
        }
    }
    if (!detailTex) return globals.Set("_SeaDetailK", Vec4(0, DetailStrength, 0, 0));
    // Two switches in one number: 1 for three layers, 2 for anti-tiling, 3 for both.
    const int options = (ThreeLayerOn ? 1 : 0) + (AntiTileOn ? 2 : 0);
    globals.Set("_SeaDetailNorm", detailTex);
    globals.Set("_SeaDetailK", Vec4(1, DetailStrength, Clamp01(ColorContrast), options));
}

void ForgetDetail() {
    detailTex = nullptr;
    detailTried = false;
}

}  // namespace Korvane::SeaWaves
