// The battle code's random generator: a 64-bit xorshift, the same on every platform.
//
// A battle is reproduced by its seed, so the number and order of draws is part of the rules.
// It is not fit for anything secret.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Korvane::Battle {

class Rng {
public:
    explicit Rng(std::uint64_t seed)
        // Spread small seeds over the whole state, which must never be zero.
        : s(std::max<std::uint64_t>(seed * 0x9E3779B97F4A7C15ULL + 0xD1B54A32D192ED03ULL, 1)) {
        constexpr int WarmUpSteps = 4;
        for (int step = 0; step < WarmUpSteps; ++step) {
            Next();
        }
    }

    std::uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }

    // In [0, 1).
    float F() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }

    // In [0, n). Draws nothing when there is no choice to make.
    int I(int n) { return n < 2 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    bool Coin() { return (Next() & 1) != 0; }

private:
    std::uint64_t s;
};

}  // namespace Korvane::Battle
