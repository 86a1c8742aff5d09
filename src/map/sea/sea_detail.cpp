/*
 * Builds a square, tiling texture of ripples from sine waves and value noise. BuildDetail first
 * fills a whole field of heights, because the range and the typical slope must be known before any
 * texel can be scaled. A second pass measures the slopes, and a third packs slope, crest and
 * height into the image.
 */
#include "map/sea/sea_detail.h"

#include "core/value_noise.h"

#include <algorithm>
#include <array>

namespace Korvane::SeaWaves {
namespace {

struct Octave {
    int period;
    float weight;
    int seed;
    bool ridged;
};
// The periods double while the weights roughly halve, so finer ripples are lower.
constexpr std::array<Octave, 4> Octaves{
    {{8, 1, 11, true}, {16, 0.55f, 18, true}, {32, 0.3f, 25, false}, {64, 0.16f, 32, false}}};
constexpr Octave CrestOctave = Octaves[1];

float DHash(uint32_t x, uint32_t y, uint32_t seed) {
    constexpr uint32_t Low24 = 0xFFFFFF;
    const uint32_t hash = LatticeBits(x, y, seed);
    return static_cast<float>((hash ^ hash >> 16) & Low24) / Low24;
}

float Ridge(const Octave& octave, Vec2 uv) {
    return Folded(PNoise(uv.x, uv.y, octave.period, octave.seed));
}

// The wave vectors are whole numbers, so each sine completes whole waves across the square and
// meets itself at the edge; a fraction would leave a seam. The noise that bends them tiles too.
float Swell(Vec2 uv, bool antiTile) {
    const float wander = 2.2f * PNoise(uv.x, uv.y, 4, 99);
    const float bend = antiTile ? (PNoise(uv.x, uv.y, 8, 131) - 0.5f) * 3 : 0;
    const float sum = 0.45f * std::sin(TwoPi * Dot(uv, Vec2(5, 3)) + 3 * wander + bend) +
                      0.3f * std::sin(TwoPi * Dot(uv, Vec2(-4, 7)) + 2 * wander - 1.3f * bend) +
                      0.18f * std::sin(TwoPi * Dot(uv, Vec2(9, -2)) + 4 * wander + 0.7f * bend);
    return antiTile ? 0.45f * sum : sum;
}

float RippleHeight(Vec2 uv, bool antiTile) {
    float height = Swell(uv, antiTile);
    for (const Octave& octave : Octaves) {
        height += octave.weight * (octave.ridged ? Square(Ridge(octave, uv))
                                                 : PNoise(uv.x, uv.y, octave.period, octave.seed));
    }
    return height;
}

Vec2 UvOf(int texel) {
    return Vec2(texel % DetailRes, texel / DetailRes) / static_cast<float>(DetailRes);
}

}  // namespace

float PNoise(float u, float v, int period, int seed) {
    // The remainder makes the lattice wrap: with a period of 8, column 8 takes the value of column
    // 0. It keeps the sign, so u and v should not be negative.
    return ValueNoise(Vec2(u, v) * static_cast<float>(period),
                      [=](int x, int y) { return DHash(x % period, y % period, seed); });
}

Image BuildDetail(bool antiTile) {
    constexpr int Texels = DetailRes * DetailRes;
    std::vector<float> heights(Texels);
    for (int texel = 0; texel < Texels; ++texel)
        heights[texel] = RippleHeight(UvOf(texel), antiTile);
    const auto [lowest, highest] = std::ranges::minmax(heights);

    // Three deviations of the slope fill the channel; a level field keeps a finite gain.
    constexpr float LeastDeviation = 0.00001f;
    double squares = 0;
    for (int texel = 0; texel < Texels; ++texel)
        squares += LengthSquared(TilingSlope(heights, DetailRes, texel));
    // Each texel gives two slope components, hence twice the count. A slope of one deviation is
    // then stored as about 0.67, and a level one as 0.5.
    const float deviation = static_cast<float>(std::sqrt(squares / (2 * Texels)));
    const float gain = 1 / (3 * (deviation + LeastDeviation));

    Image image(DetailRes, DetailRes);
    for (int texel = 0; texel < Texels; ++texel) {
        const Vec2 slope = 0.5f + 0.5f * gain * TilingSlope(heights, DetailRes, texel);
        const float height = InverseLerp(lowest, highest, heights[texel]);
        // Height alone gives at most 0.6, short of the 0.8 where a crest begins, so a crest must
        // also lie on a ridge of CrestOctave.
        const float crest =
            SmoothEdge(0.8f, 0.97f, 0.6f * height + 0.4f * Ridge(CrestOctave, UvOf(texel)));
        image.Set(texel % DetailRes, texel / DetailRes, {slope.x, slope.y, crest, height});
    }
    return image;
}

}  // namespace Korvane::SeaWaves
