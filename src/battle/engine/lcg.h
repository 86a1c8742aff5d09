// The engine's generator: 64-bit linear congruential, with Knuth's MMIX constants. A battle is
// replayed from its seed, so the order of the draws is part of the rules.
#pragma once

#include <cstdint>

namespace Korvane::Battle {

struct Lcg {
    std::uint64_t Next() { return state = state * 0x5851F42D4C957F2DULL + 0x14057B7EF767814FULL; }

    // In [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

    int Below(int bound) { return static_cast<int>((Next() >> 33) % static_cast<unsigned>(bound)); }

    std::uint64_t state = 0;
};

}  // namespace Korvane::Battle
