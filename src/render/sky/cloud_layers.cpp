/*
 * Holds the sums that the drawing of clouds shares: sizes, heights, drift and the place they are
 * seen from. The settings are read afresh at each call and mostly clamped here, so a change shows
 * at the next drawing.
 */
#include "render/sky/cloud_layers.h"

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"
#include "map/map_plane.h"
#include "map/seam.h"
#include "map/ship_scale.h"

namespace Korvane::WeatherView {
namespace {

// Added to the wind's strength, so clouds still move in a dead calm.
constexpr float CalmDrift = 0.3f;

}  // namespace

float WorldScale() {
    return Max(ShipScale::WorldModelK, 0.01f) * 4;
}

Vec3 LayerHeights(float scale) {
    return LayerH0 * scale * Clamp(HeightMul, 0.2f, 2);
}

Vec3 TileRadii() {
    return SkyLayer ? SkyR : LayerR;
}

int Rings(int layer) {
    const int rings = Min(SkyRings[layer], 8);
    return SkyLayer && rings >= 2 ? rings : 1;
}

Vec2 SkyCentre(const Camera& camera) {
    const std::optional<Vec2> fleet = SkySmooth ? FleetPlace() : PlayerPlace();
    // Without a fleet to go by, the camera's own place serves.
    return SkyFromSea && fleet ? CopyNear(PlaceOf(camera), *fleet) : PlaceOf(camera);
}

TexturePtr TextureOf(Task<Image>& painting, const Sampling& sampling, std::string_view name,
                     std::string_view failure) {
    try {
        // Inside the try, so that a failed build, which Take throws, ends as a failed upload does:
        // logged, and null.
        TexturePtr texture = Texture::Create(painting.Take(), sampling);
        texture->name = name;
        return texture;
    } catch (const std::exception& error) {
        Log::Warn("{0}{1}", failure, error.what());
        return nullptr;
    }
}

Vec2 DriftOf(int layer, WindSample wind, float seconds) {
    return Wind::BlowsTo(wind.from) * (wind.strength + CalmDrift) * LayerDrift[layer] * seconds;
}

float WeatherStep() {
    return Clamp(Time::Delta(), 0, 0.1f);
}

float CloudScene::EyeHeight() const {
    return SkyFromSea ? 0 : Max(SeaLevelZ - view.camera.Object().Position().z, 0.5f);
}

Vec3 CloudScene::HorizonFade() const {
    // Poor visibility raises the haze: 3 degrees in clear air become 3 / 0.5 = 6 at a visibility
    // of 0.
    const float haze = Clamp(SkyHazeDeg / Lerp(0.5f, 1, visibility), 0.5f, 60);
    return {std::sin(Max(SkyFadeDeg, 0.05f) * DegToRad), std::sin(haze * DegToRad),
            Clamp01(SkyHazeMax)};
}

void CloudScene::Begin(ShaderValues& values) const {
    values.Clear();
    if (!evenCover) return;
    values.Set("_WxTex", evenCover);
    // Set along with the texture, to override the placement that belongs to the weather texture.
    values.Set("_WxTexP", Vec4(0));
}

}  // namespace Korvane::WeatherView
