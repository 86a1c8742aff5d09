// The textures of the street surfaces: a packaged picture where there is one, else a tile of
// 128 by 128 painted here, which repeats without a seam. Stone surfaces are cells of a jittered
// grid with mortar between them; earth and sand are noise with a scatter of grains.
#pragma once

#include "engine/assets/image.h"
#include "engine/render/fwd.h"
#include "render/towns/street_style.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Korvane::StreetCfg {

inline constexpr int TexSide = 128;
inline constexpr std::array<std::string_view, 6> TexName{"cobbles",      "flagstone", "quay_stone",
                                                         "packed_earth", "dirt_path", "sand"};
// Town units that one tile of each surface covers, and how bright the street shader draws it.
inline constexpr std::array<float, 6> TileU{0.9f, 1.3f, 1.5f, 1.8f, 1.8f, 2.2f};
inline constexpr std::array<float, 6> Bright{1, 1, 1, 1, 1, 1};

// The surface's texture, made once for the run; it repeats, with mipmaps.
TexturePtr Tex(StreetSurf surface);
// The painted tile, in gamma space. A value outside the kinds is painted as sand.
Image MakeProc(StreetSurf surface);

// 0..1 from a lattice point and a seed; the same for the same three.
float Hash(std::int32_t x, std::int32_t y, std::int32_t seed);
// Smooth noise that repeats every `cells` across the tile.
float VNoise(float fx, float fy, int cells, int seed);

}  // namespace Korvane::StreetCfg
