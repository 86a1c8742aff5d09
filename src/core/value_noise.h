// What the noises of land, sea and sky share. Each brings its own lattice of values.
#pragma once

#include "core/vector.h"

#include <cstdint>
#include <span>

namespace Korvane {

// Blends smoothly between the values that `at(x, y)` gives to the points of a unit lattice.
template <class Lattice>
float ValueNoise(Vec2 point, Lattice at) {
    const int x = FloorToInt(point.x);
    const int y = FloorToInt(point.y);
    const float east = Smooth01(point.x - static_cast<float>(x));
    const float north = Smooth01(point.y - static_cast<float>(y));
    return LerpUnclamped(LerpUnclamped(at(x, y), at(x + 1, y), east),
                         LerpUnclamped(at(x, y + 1), at(x + 1, y + 1), east), north);
}

// Folds a noise of 0..1 into ridges where it crosses one half.
inline float Folded(float noise) {
    return 1 - std::abs(2 * noise - 1);
}

// The same with sharper ridges.
inline float Crest(float noise) {
    return Square(Folded(noise));
}

// The rise over two texels each way, in a square field of `side` rows that tiles.
inline Vec2 TilingSlope(std::span<const float> heights, int side, int texel) {
    const auto at = [&](int dx, int dy) {
        return heights[FloorMod(texel + dx, side) + side * FloorMod(texel / side + dy, side)];
    };
    return {at(1, 0) - at(-1, 0), at(0, 1) - at(0, -1)};
}

// The bits from which the relief, the rock and the ripples take their lattice values, each in its
// own way.
constexpr std::uint32_t LatticeBits(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    const std::uint32_t bits = x * 374761393u + y * 668265263u + seed * 1274126177u;
    return (bits ^ bits >> 13) * 1274126177u;
}

}  // namespace Korvane
