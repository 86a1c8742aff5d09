/*
 * Draws rain or snow as one mesh of random drops, moved by a few values of the material.
 * BuildDrops makes the mesh; Draw rebuilds it when the quality changes, moves the fall on by one
 * WeatherStep and uploads the result. Draw needs the material, so Usable must hold first.
 */
#include "render/sky/precipitation.h"

#include "core/random.h"
#include "render/sky/cloud_layers.h"
#include "render/sky/weather_view.h"

namespace Korvane::WeatherView {
namespace {

constexpr std::array RainN{300, 800, 1600, 3000};  // by quality
constexpr float BoxSide = 70;
constexpr float NearFade = 1.5f;

struct Fall {
    float length;
    float width;
    float speed;
    float calmDrift;
    float windDrift;
    float sway;
    Color color;
};

constexpr Fall Rain{1.6f, 0.035f, 16, 2, 8, 0, {0.72f, 0.76f, 0.82f, 0.38f}};
constexpr Fall Snow{0, 0.18f, 4, 1.5f, 0, 0.6f, {0.95f, 0.96f, 1, 0.85f}};

// A streak stands on its lower edge.
constexpr std::array<Vec2, 4> DropCorners{{{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}};

MeshPtr BuildDrops(int count) {
    // The fixed seed gives the same drops at every build, and a larger count begins with the same
    // ones.
    Random random(777);
    MeshData mesh;
    for (int drop = 0; drop < count; ++drop) {
        std::array<float, 6> dice{};
        for (float& die : dice) {
            die = random.NextFloat();
        }
        for (const Vec2& corner : DropCorners) {
            mesh.positions.emplace_back(corner, 0);
            // The four corners carry the same dice, so that they act as one drop.
            mesh.uv0.emplace_back(dice[0], dice[1], 0, 0);
            mesh.colors.emplace_back(dice[2], dice[3], dice[4], dice[5]);
        }
        CloseQuad(mesh);
    }
    return BoundlessMesh(std::move(mesh), "WxDrops");
}

}  // namespace

void Precipitation::Draw(const SkyView& view, WindSample wind, float amount, bool snow,
                         float scale) {
    if (dropCount != RainN[Quality()]) {
        dropCount = RainN[Quality()];
        drops = BuildDrops(dropCount);
    }
    const Fall& fall = snow ? Snow : Rain;
    const float drift = fall.calmDrift + fall.windDrift * wind.strength;
    const Vec3 velocity(Wind::BlowsTo(wind.from) * drift, fall.speed);
    const float step = WeatherStep();
    // Counted in boxes and without `scale`, so a zoom does not shift the drops. At 16 units a
    // second rain crosses the box of 70 in about 4.4 seconds. A drift below 0 also wraps into 0 to
    // 1.
    fallen = glm::fract(fallen + velocity * step / BoxSide);
    rainT += step;
    if (rainT > 3600) rainT -= 3600;

    // The last component is full from an amount of about 0.87 on, where 1.15 * amount reaches 1.
    material->Set("_WxR",
                  Vec4(Vec3(BoxSide, fall.length, fall.width) * scale, Clamp01(1.15f * amount)));
    material->Set("_WxV", Vec4(velocity * scale, rainT));
    material->Set("_WxFallen", Vec4(fallen, 0));
    material->Set("_WxC", fall.color);
    material->Set("_WxS", Vec4(snow, fall.sway * scale, NearFade * scale, 0));
    view.Draw(drops, material);
}

}  // namespace Korvane::WeatherView
