// Land or water for every square map unit of the world, one bit each. The navigation grid, the
// coast field, the chart and the tiles all derive from this one mask, so they agree.
#pragma once

#include "core/vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Korvane::Bake {

class LandMask {
public:
    static constexpr int Width = 40000;
    static constexpr int Height = 18890;

    // All water.
    LandMask();

    // x wraps, y clamps.
    bool IsLand(int x, int y) const;
    void Set(int x, int y, bool land);

    // False when the rectangle is all land or all water. May be true of a coast just beside it.
    bool MayHoldCoast(int west, int south, int width, int height) const;

    // Outlines are filled in two steps: mark every edge of them, in any order and direction, then
    // sweep once from the North Pole, where there is no land, changing sides at each mark.
    void MarkEdge(glm::dvec2 from, glm::dvec2 to);
    void FillOutlines();

    std::span<uint8_t> Bits();

private:
    static constexpr int WordBits = 64;
    static constexpr int WordsPerRow = Width / WordBits;

    static size_t WordOf(int x, int y);

    std::vector<uint64_t> words;
};

}  // namespace Korvane::Bake
