// The painters of the building windows' pictures. Each gives the colour at one point, where u runs
// from 0 at the left and v from 0 at the bottom to 1.
#pragma once

#include "core/vector.h"
#include "render/harbour/building_art/style.h"

namespace Korvane::BuildingArt {

constexpr int TW = 256;
constexpr int TH = 144;

// Outdoors.
Color Pier(const Sty& style, float u, float v);
Color View(const Sty& style, float u, float v);
Color Yard(const Sty& style, float u, float v);
Color Market(const Sty& style, float u, float v);

// Indoors.
Color Shop(const Sty& style, float u, float v);
// A tavern, or a coffee house for `coffee` and in every Islamic culture.
Color Inn(const Sty& style, bool coffee, float u, float v);
Color Palace(const Sty& style, float u, float v);

// What they share.

// 0..1, fixed for the two numbers.
inline float Hash(float x, float y) {
    return Fraction(std::sin(127.1f * x + 311.7f * y) * 43758.547f);
}

// The same for every point in one cell of a grid.
inline float CellHash(float x, float y) {
    return Hash(std::floor(x), std::floor(y));
}

// How far `x` lies from the middle of its unit, 0..0.5.
inline float OffMiddle(float x) {
    return std::abs(Fraction(x) - 0.5f);
}

inline bool Between(float x, float low, float high) {
    return x > low && x < high;
}
inline bool Near(float x, float middle, float reach) {
    return std::abs(x - middle) < reach;
}

// 1 at the centre of a circle, falling to 0 at its edge.
inline float Glow(float u, float v, Vec2 center, float radius) {
    constexpr float aspect = 1.78f;
    return Clamp01(1 - std::hypot(aspect * (u - center.x), v - center.y) / radius);
}

inline Color Add(Color color, Color light, float weight) {
    return (color + light * weight).WithAlpha(1);
}

// A floor in perspective, for points below the line where it meets the wall: boards, or else a
// checkerboard of tiles, with a carpet runner down the middle for `carpet`.
Color Floor(const Sty& style, bool planks, bool carpet, float u, float v, float line);

}  // namespace Korvane::BuildingArt
