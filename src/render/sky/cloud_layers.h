// The three layers of cloud, low, middle and high, and what one drawing of them needs to know.
// A figure of each layer is a component of a Vec3.
#pragma once

#include "core/tasks.h"
#include "engine/assets/image.h"
#include "engine/render/texture.h"
#include "model/wind.h"
#include "render/sky/viewpoint.h"

#include <array>
#include <string_view>

namespace Korvane::WeatherView {

inline constexpr int LayerCount = 3;
inline Vec3 LayerH0{17, 35, 70};
inline Vec3 LayerR{1100, 1600, 2200};  // how far each is seen, and its tile without the sky
inline Vec3 SkyR{50, 80, 120};         // its tile in the sky
inline Vec3 LayerDrift{0.4f, 0.6f, 0.9f};
inline std::array<int, LayerCount> SkyRings{6, 6, 6};  // 1 to 8; below 2 is 1
inline float SkyThickK = 0.6f;
inline float SkyThickRain = 2.5f;
inline float SkyFadeDeg = 0.4f;  // the elevation below which clouds fade out
inline float SkyHazeDeg = 3;     // and grow hazy, in clear air
inline float SkyHazeMax = 0.45f;
inline float SkyEdgeK = 0.45f;  // the share of the weather texture's side that clouds reach

inline float HeightMul = 1;
inline bool SkyLayer = true;    // clouds are a sky round the camera; off, a flat field of puffs
inline bool SkyFromSea = true;  // that sky is as seen from the fleet, however the camera orbits
inline bool SkySmooth = true;   // from its marker, and not from where the rules have it

inline float SkyDipNow = 0;

// How large the weather is drawn on the map, which goes with the size of the ships.
float WorldScale();
Vec3 LayerHeights(float scale);
// Half the side of the square after which a layer's puffs repeat.
Vec3 TileRadii();
// The rings of tiles a layer is drawn in.
int Rings(int layer);
// The point from which the clouds are seen, on the camera's side of the seam.
Vec2 SkyCentre(const Camera& camera);

// The texture of what a background build painted, or null when the build or the upload failed;
// then `failure` is logged with the reason.
TexturePtr TextureOf(Task<Image>& painting, const Sampling& sampling, std::string_view name,
                     std::string_view failure);

// How far a layer of puffs moves in that time.
Vec2 DriftOf(int layer, WindSample wind, float seconds);
// Game seconds, but never a leap.
float WeatherStep();

struct CloudScene {
    SkyView view;
    Vec2 centre{0};
    float dip = 0;  // of the horizon, in degrees
    WindSample wind{};
    float visibility = 1;
    float alpha = 1;
    float sizeScale = 1;      // of heights and puffs
    float distanceScale = 1;  // of the map
    float coverRadius = 0;    // how far the weather is known
    TexturePtr evenCover{};   // if set, it holds everywhere in place of the weather texture

    // The eye's height, as the clouds take it.
    float EyeHeight() const;
    // The sines of the elevations below which they fade and grow hazy, and the deepest haze.
    Vec3 HorizonFade() const;
    // Empties `values`, and points them at the cover.
    void Begin(ShaderValues& values) const;
};

}  // namespace Korvane::WeatherView
