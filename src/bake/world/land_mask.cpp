/*
 * Keeps the mask as rows of 64-bit words and fills coastlines by counting crossings. Edges flip
 * single bits where they cross the centre of a column, then one southward sweep turns those flips
 * into land and water. Both steps use the same words, so IsLand answers for marks, not land, until
 * the sweep is done.
 */
#include "bake/world/land_mask.h"

#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Bake {
namespace {

int Wrapped(int x) {
    return x >= 0 && x < LandMask::Width ? x : FloorMod(x, LandMask::Width);
}

}  // namespace

LandMask::LandMask() : words(static_cast<size_t>(WordsPerRow) * Height) {
    static_assert(Width % WordBits == 0);
}

size_t LandMask::WordOf(int x, int y) {
    return static_cast<size_t>(std::clamp(y, 0, Height - 1)) * WordsPerRow + Wrapped(x) / WordBits;
}

bool LandMask::IsLand(int x, int y) const {
    return (words[WordOf(x, y)] >> (Wrapped(x) % WordBits) & 1) != 0;
}

void LandMask::Set(int x, int y, bool land) {
    if (IsLand(x, y) != land) {
        words[WordOf(x, y)] ^= uint64_t{1} << (Wrapped(x) % WordBits);
    }
}

// Compares whole words, so `west` first moves back to a word boundary: 70 becomes 64.
bool LandMask::MayHoldCoast(int west, int south, int width, int height) const {
    const uint64_t plain = IsLand(west, south) ? ~uint64_t{0} : 0;
    const int firstWordStart = west - Wrapped(west) % WordBits;
    for (int y = south; y < south + height; ++y) {
        for (int x = firstWordStart; x < west + width; x += WordBits) {
            if (words[WordOf(x, y)] != plain) {
                return true;
            }
        }
    }
    return false;
}

void LandMask::MarkEdge(glm::dvec2 from, glm::dvec2 to) {
    if (from.x > to.x) {
        std::swap(from, to);
    }
    // The half-open span of column centres counts a corner once for the two edges that share it.
    for (int x = static_cast<int>(std::ceil(from.x - 0.5)); x + 0.5 < to.x; ++x) {
        // A vertical edge spans no column centre, so this never divides by zero.
        const double crossing = from.y + (to.y - from.y) * (x + 0.5 - from.x) / (to.x - from.x);
        const int y = static_cast<int>(std::floor(crossing - 0.5));
        // A crossing at 7.2 marks row 6, the highest with its centre below it. A negative row is
        // skipped because Set would clamp it onto row 0.
        if (y >= 0) {
            Set(x, y, !IsLand(x, y));
        }
    }
}

void LandMask::FillOutlines() {
    // Each bit becomes the parity of the marks at or north of it: marks at rows 6 and 2 make rows
    // 6 to 3 land.
    for (size_t word = words.size() - WordsPerRow; word-- > 0;) {
        words[word] ^= words[word + WordsPerRow];
    }
}

std::span<uint8_t> LandMask::Bits() {
    return {reinterpret_cast<uint8_t*>(words.data()), words.size() * sizeof(uint64_t)};
}

}  // namespace Korvane::Bake
