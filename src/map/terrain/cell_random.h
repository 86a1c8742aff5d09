// Randomness that belongs to a place, so that what is built there comes out the same every time.
#pragma once

#include <cstdint>

namespace Korvane {

constexpr std::uint32_t CellHash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    return x * 73856093u ^ y * 19349663u ^ salt * 83492791u;
}

// Spreads the differences between neighbouring hashes over the high bits.
constexpr std::uint32_t Stirred(std::uint32_t hash) {
    hash = (hash ^ hash >> 16) * 2146121005u;
    return (hash ^ hash >> 15) * 2221713035u;
}

// From 0 up to 1.
constexpr float CellChance(int x, int y, std::uint32_t salt) {
    const std::uint32_t bits = Stirred(CellHash(x, y, salt));
    return static_cast<float>(bits >> 8 ^ bits >> 24) / (1 << 24);
}

// A generator that is cheap enough to seed anew for each cell.
class CellRandom {
public:
    explicit CellRandom(std::uint32_t seed) {
        const std::uint32_t bits = Stirred(seed);
        state_ = bits == 0 ? 2654435769u : bits ^ bits >> 16;
    }

    // From 0 up to 1.
    float NextFloat() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / (1 << 24);
    }
    double NextDouble() { return NextFloat(); }

private:
    std::uint32_t state_;
};

}  // namespace Korvane
