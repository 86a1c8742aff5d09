// The ripples that the sea falls back on when their packaged texture is missing.
#pragma once

#include "engine/assets/image.h"

namespace Korvane::SeaWaves {

inline constexpr int DetailRes = 512;

// It tiles. Red and green are the slopes, blue marks the crests and alpha is the height.
// `antiTile` weakens and bends the swell, whose lines give the repetition away.
Image BuildDetail(bool antiTile);

// Value noise, 0 to 1, with `period` cells across the unit square, on which it tiles.
float PNoise(float u, float v, int period, int seed);

}  // namespace Korvane::SeaWaves
