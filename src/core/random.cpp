/*
 * Steps a 64-bit state and scrambles it into numbers. Each draw uses NextBits exactly once and
 * keeps its high bits, so the sequence depends only on the seed and the number of draws.
 */
#include "core/random.h"

#include <limits>
#include <random>

namespace Korvane {

// SplitMix64: any seed is a good one, and neighbouring seeds give unrelated numbers.
std::uint64_t Random::NextBits() {
    state += 0x9E3779B97F4A7C15;
    std::uint64_t bits = state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Random::Next() {
    return Next(std::numeric_limits<int>::max());
}

int Random::Next(int bound) {
    return Next(0, bound);
}

int Random::Next(int low, int bound) {
    // Drawn before the range test, so an empty range advances the state too.
    const std::uint64_t share = NextBits() >> 32;
    if (bound <= low) return low;
    const auto span = static_cast<std::uint64_t>(std::int64_t{bound} - low);
    // Scales a 32-bit fraction to the span: for 3 to 13, a share of 0x80000000 gives 3 + 5 = 8.
    return static_cast<int>(low + static_cast<std::int64_t>(share * span >> 32));
}

double Random::NextDouble() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float Random::NextFloat() {
    return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

float Random::Range(float low, float bound) {
    return low + (bound - low) * NextFloat();
}

Random& Random::Unseeded() {
    thread_local Random random(std::random_device{}());
    return random;
}

}  // namespace Korvane
