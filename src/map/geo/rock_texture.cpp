/*
 * Makes the rock pattern in two passes. The first fills a square of heights from layers of
 * repeating noise; the second compares each height with its four neighbours to get the slopes and
 * the shade. All the heights must exist before the second pass, since a pixel on the border reads
 * from the opposite side.
 */
#include "map/geo/rock_texture.h"

#include "core/value_noise.h"

namespace Korvane::Geo {
namespace {

constexpr int Side = 512;
constexpr float Terraces = 7;
constexpr float SlopeGain = 9;

float RkHash(int x, int y, int seed) {
    const std::uint32_t bits = LatticeBits(x, y, seed);
    return static_cast<float>((bits & 0xFFFF) ^ bits >> 16) / 0xFFFF;
}

// Repeats over the unit square, which holds so many `cells`.
float RkNoise(Vec2 point, Vec2i cells, int seed) {
    // The lattice wraps at `cells`, so both ends of the square hash the same corners. The
    // remainder needs coordinates that are not negative.
    return ValueNoise(point * Vec2(cells),
                      [=](int x, int y) { return RkHash(x % cells.x, y % cells.y, seed); });
}

float RkHeight(Vec2 point) {
    const Vec2 warped = point + Vec2(0, 0.08f * RkNoise(point, {5, 5}, 3));
    // Noise of 0.5 gives strata 3.5 and a ledge of (3 + 0.175) / 7, about 0.45: a gentle rise on
    // each terrace, then a jump to the next.
    const float strata = Terraces * RkNoise(warped, {3, 26}, 4);
    const float ledges = (std::floor(strata) + 0.35f * Fraction(strata)) / Terraces;
    return 0.38f * Crest(RkNoise(point, {6, 6}, 1)) + 0.22f * Crest(RkNoise(point, {17, 17}, 2)) +
           0.28f * ledges + 0.12f * RkNoise(point, {64, 64}, 5);
}

}  // namespace

Image MakeRockImage() {
    std::vector<float> heights;
    heights.reserve(Side * Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            heights.push_back(RkHeight((Vec2(x, y) + 0.5f) / static_cast<float>(Side)));
    }
    const auto at = [&](int x, int y) {
        return heights[FloorMod(y, Side) * Side + FloorMod(x, Side)];
    };

    Image image(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const float west = at(x - 1, y);
            const float east = at(x + 1, y);
            const float south = at(x, y - 1);
            const float north = at(x, y + 1);
            // Positive where the point stands above the mean of its neighbours, which brightens
            // blue.
            const float bulge = at(x, y) - (west + east + south + north) / 4;
            image.Set(
                x, y,
                {0.5f + 0.5f * (west - east) * SlopeGain, 0.5f + 0.5f * (south - north) * SlopeGain,
                 0.5f + 0.6f * (at(x, y) - 0.5f) + 5 * bulge});
        }
    }
    return image;
}

}  // namespace Korvane::Geo
