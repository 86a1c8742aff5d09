// Makes the tiling texture of the sea's ripples, from a spectrum of wind waves that run along +u.
// Red and green are the slopes, blue is the lace of foam and alpha is the height.
#include "bake/picture.h"
#include "bake/world/recipes.h"
#include "core/color.h"
#include "core/random.h"
#include "core/value_noise.h"

#include <algorithm>
#include <complex>
#include <numeric>

namespace Korvane::Bake {
namespace {

constexpr int Side = 1024;
constexpr int Texels = Side * Side;
constexpr int Seed = 1580;

using Complex = std::complex<float>;
using Field = std::vector<float>;

// The discrete Fourier transform of `count` values that lie `stride` apart.
void Transform(const Complex* values, int count, int stride, Complex* result) {
    if (count == 1) {
        *result = *values;
        return;
    }
    const int half = count / 2;
    Transform(values, half, 2 * stride, result);
    Transform(values + stride, half, 2 * stride, result + half);
    for (int i = 0; i < half; ++i) {
        const Complex odd = std::polar(1.0f, TwoPi * i / count) * result[i + half];
        result[i + half] = result[i] - odd;
        result[i] += odd;
    }
}

// Sums waves of random phase. `amplitude` is asked for each, by its cycles across the texture.
// The result's deviation is 1.
template <class Amplitude>
Field SumWaves(int seed, Amplitude amplitude) {
    Random random(seed);
    std::vector<Complex> waves(Texels), turned(Texels);
    for (int i = 1; i < Texels; ++i) {
        const Vec2 cycles((i % Side + Side / 2) % Side - Side / 2,
                          (i / Side + Side / 2) % Side - Side / 2);
        waves[i] = std::polar(amplitude(cycles), random.Range(0, TwoPi));
    }
    // Each pass reads columns and writes rows.
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < Side; ++line)
            Transform(&waves[line], Side, Side, &turned[line * Side]);
        std::swap(waves, turned);
    }
    double squares = 0;
    for (const Complex& wave : waves)
        squares += Square(wave.real());
    const float deviation = static_cast<float>(std::sqrt(squares / Texels));
    Field field;
    for (const Complex& wave : waves)
        field.push_back(wave.real() / deviation);
    return field;
}

// A power law between two frequencies.
float Band(Vec2 cycles, float lowest, float highest, float exponent) {
    const float frequency = Length(cycles);
    return std::exp(-Square(lowest / frequency) - Square(frequency / highest)) *
           std::pow(frequency, exponent);
}

Field WindWaves() {
    Field heights = SumWaves(Seed, [](Vec2 cycles) {
        const float downwind = Square(Normalized(cycles).x);
        return Band(cycles, 9, 170, -2.05f) * (0.25f + 0.75f * downwind);
    });
    // Crests are sharper than troughs.
    for (float& height : heights)
        height += 0.13f * (height * height - 1);
    return heights;
}

// Threads round holes, at three sizes. Its values are spread evenly over 0..1, so that a threshold
// leaves just that share of it.
Field FoamLace() {
    Field lace(Texels);
    int seed = Seed;
    for (const auto& [frequency, weight] :
         {std::pair{22.0f, 1.0f}, {55.0f, 0.8f}, {130.0f, 0.55f}}) {
        const Field noise = SumWaves(++seed, [&](Vec2 cycles) {
            return Band(cycles, 0.7f * frequency, 1.5f * frequency, -1);
        });
        for (int i = 0; i < Texels; ++i)
            lace[i] -= weight * std::sqrt(std::abs(noise[i]) + 0.05f);
    }
    std::vector<int> order(Texels);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int texel) { return lace[texel]; });
    for (int place = 0; place < Texels; ++place)
        lace[order[place]] = static_cast<float>(place) / Texels;
    return lace;
}

void MakeRipples(const Job& job) {
    const Field heights = WindWaves();
    const Field lace = FoamLace();
    double squares = 0;
    for (int i = 0; i < Texels; ++i)
        squares += LengthSquared(TilingSlope(heights, Side, i));
    const float slopeDeviation = static_cast<float>(std::sqrt(squares / (2 * Texels)));

    // Three deviations either way fill a channel.
    const auto encode = [](float deviations) { return ToByte(0.5f + deviations / 6); };
    Picture picture{Side, Side, 4, {}};
    for (int i = 0; i < Texels; ++i) {
        const Vec2 slope = TilingSlope(heights, Side, i) / slopeDeviation;
        picture.bytes.insert(picture.bytes.end(), {encode(slope.x), encode(slope.y),
                                                   ToByte(lace[i]), encode(heights[i])});
    }
    job.Write("Textures/SeaDetailNorm_1024.png", EncodePng(picture));
}

}  // namespace

Recipe RipplesRecipe() {
    return {.name = "ripples", .version = 1, .make = MakeRipples};
}

}  // namespace Korvane::Bake
