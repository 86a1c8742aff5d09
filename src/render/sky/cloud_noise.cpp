/*
 * Builds cloud noise from two families. The free-running one, CuFbm and CuBill, sums octaves of
 * value noise over an endless plane through the shared Octaves loop. The tiling one, V2Value and
 * V2Worley, wraps its lattice so that the unit square repeats, and BuildCloudPattern samples it
 * into an image. Both draw their random numbers from Hash, so the same input gives the same clouds
 * on each run.
 */
#include "render/sky/cloud_noise.h"

#include "core/value_noise.h"

#include <cstdint>
#include <vector>

namespace Korvane::WeatherView {
namespace {

constexpr int PatternSide = 128;

// Dividing by the summed weights keeps the result in the range of the shaped noise for whatever
// number of octaves: three weigh 0.5, 0.25 and 0.125, and the sum is divided by 0.875. At least
// one octave is needed, or both sums are 0.
template <class Shaping>
float Octaves(Vec2 point, int octaves, float growth, Vec2 shift, Shaping shape) {
    float sum = 0;
    float weights = 0;
    for (float weight = 0.5f; octaves > 0; --octaves, weight /= 2) {
        sum += weight * shape(ValueNoise(point, Hash));
        weights += weight;
        // The shift moves each octave's lattice, which would otherwise share a corner with all the
        // others at the origin.
        point = point * growth + shift;
    }
    return sum / weights;
}

// These two repeat over the unit square, which holds `cells` of them each way.

float V2Value(Vec2 point, int cells, int seed) {
    // With 4 cells, the corner at x = 4 wraps to 0, so the right edge meets the left. Plain % is
    // enough because points lie in the unit square and are never negative.
    return ValueNoise(point * static_cast<float>(cells), [=](int x, int y) {
        return Hash(x % cells + 131 * seed, y % cells + 71 * seed);
    });
}

// The distance to the nearest of the points that are scattered one to a cell.
float V2Worley(Vec2 point, int cells, int seed) {
    point *= static_cast<float>(cells);
    const Vec2i home(point);
    // Starting at 1 caps the distance, and points beyond the nine cells searched are at least 1
    // away, so none that matters is missed.
    float nearest = 1;
    for (int row = home.y - 1; row <= home.y + 1; ++row) {
        for (int column = home.x - 1; column <= home.x + 1; ++column) {
            // Only the hash takes the wrapped cell; the distance takes the unwrapped one. Column
            // -1 of 4 borrows the point of column 3 but keeps its place to the left of the square.
            const int x = FloorMod(column, cells);
            const int y = FloorMod(row, cells);
            const Vec2 offset(Hash(7 * x + 1013 * seed, 13 * y + 3 * seed),
                              Hash(11 * x + 5 * seed + 91, 17 * y + 2027 * seed));
            nearest = Min(nearest, Distance(point, Vec2(column, row) + offset));
        }
    }
    return nearest;
}

float SoftFractal(Vec2 point, int seed) {
    return V2Value(point, 4, seed) * 0.5f + V2Value(point, 8, seed + 1) * 0.25f +
           V2Value(point, 16, seed + 2) * 0.15f + V2Value(point, 32, seed + 3) * 0.1f;
}

Vec4 PatternAt(Vec2 point) {
    // The weights of each mix add up to 1, and the cell counts are whole, so every channel stays
    // within 0 to 1 and tiles.
    const float coarse = V2Worley(point, 4, 1) * 0.55f + V2Worley(point, 8, 2) * 0.3f +
                         V2Worley(point, 16, 3) * 0.15f;
    const float fine = V2Worley(point, 16, 4) * 0.6f + V2Worley(point, 32, 5) * 0.4f;
    return {1 - coarse, SoftFractal(point, 11), SoftFractal(point, 21), 1 - fine};
}

}  // namespace

float Hash(int x, int y) {
    // The products wrap as unsigned numbers. The cast to signed makes the shift below copy the
    // sign bit, so changing the type would change every cloud.
    const auto seed = static_cast<std::int32_t>(x * 374761393u + y * 668265263u);
    const std::uint32_t bits = (seed ^ (seed >> 13)) * 1274126177u;
    return static_cast<float>((bits ^ (bits >> 16)) & 0xFFFF) / 65535;
}

float CuFbm(Vec2 point, int octaves) {
    return Octaves(point, octaves, 2.03f, {17.1f, 9.7f}, [](float noise) { return noise; });
}

float CuBill(Vec2 point, int octaves) {
    return Octaves(point, octaves, 2.07f, {5.3f, 11.1f}, Folded);
}

Image BuildCloudPattern() {
    std::vector<Vec4> texels;
    Vec4 least(Infinity);
    Vec4 most(-Infinity);
    for (int i = 0; i < Square(PatternSide); ++i) {
        const Vec2 centre = Vec2(i % PatternSide, i / PatternSide) + 0.5f;
        texels.push_back(PatternAt(centre / static_cast<float>(PatternSide)));
        least = glm::min(least, texels.back());
        most = glm::max(most, texels.back());
    }

    Image pattern(PatternSide, PatternSide);
    for (int i = 0; i < Count(texels); ++i) {
        // A channel that never changes would divide by nothing: it is left empty.
        const Vec4 range = most - least;
        // The boolean mix picks whole components rather than blending, so the NaN of 0 / 0 is
        // dropped. A channel that spans 0.2 to 0.7 turns 0.45 into 0.5.
        const Vec4 stretched =
            glm::mix(Vec4(0), (texels[i] - least) / range, glm::greaterThan(range, Vec4(0)));
        pattern.Set(i % PatternSide, i / PatternSide,
                    {stretched.x, stretched.y, stretched.z, stretched.w});
    }
    return pattern;
}

}  // namespace Korvane::WeatherView
