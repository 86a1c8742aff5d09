#include "core/noise.h"

#include "core/maths.h"

#include <stb/stb_perlin.h>

namespace Korvane {

float PerlinNoise(float x, float y) {
    constexpr float spread = 0.6f;  // The raw noise seldom goes beyond 0.8 either way.
    return Clamp01(0.5f + spread * stb_perlin_noise3(x, y, 0, 0, 0, 0));
}

float FractalNoise(float x, float y, int octaves) {
    // Each octave is shifted, or all would be flat at the same lattice points.
    constexpr float shift = 17.31f;
    float sum = 0;
    float weights = 0;
    float weight = 1;
    for (int octave = 0; octave < Max(octaves, 1); ++octave) {
        sum += weight * PerlinNoise(x, y);
        weights += weight;
        weight /= 2;
        x = 2 * x + shift;
        y = 2 * y + shift;
    }
    return sum / weights;
}

}  // namespace Korvane
