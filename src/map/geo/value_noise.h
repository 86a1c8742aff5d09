// What the land's several noises share.
#pragma once

#include "core/vector.h"

#include <cstdint>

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

// Folds a noise of 0..1 into sharp crests where it crosses one half.
inline float Crest(float noise) {
    return Square(1 - std::abs(2 * noise - 1));
}

// The bits from which the relief and the rock take their lattice values, each in its own way.
constexpr std::uint32_t LatticeBits(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    const std::uint32_t bits = x * 374761393u + y * 668265263u + seed * 1274126177u;
    return (bits ^ bits >> 13) * 1274126177u;
}

}  // namespace Korvane
