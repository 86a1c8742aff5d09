/*
 * Measures the distance to the coast in two passes over a copy of the mask, widened by a margin
 * around the window. The first finds each square's vertical distance to a shore square; the second
 * merges the columns of each sampled row into an envelope of parabolas and walks it eastwards. The
 * sample's own square gives the sign, and distances beyond the reach are cut to it.
 */
#include "bake/world/coast_distance.h"

#include "bake/world/land_mask.h"

namespace Korvane::Bake {
namespace {

using Squares = Raster<uint8_t>;

Squares CopyLand(const LandMask& mask, int west, int south, int width, int height) {
    Squares land(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            land(x, y) = mask.IsLand(west + x, south + y);
        }
    }
    return land;
}

// For each square, how far north or south the nearest square that touches the coast lies.
Squares StepsToShore(const Squares& land, int far) {
    // A value of far means that no shore was found within reach. Squares on the border lack a
    // neighbour, so they are not tested for shore.
    Squares steps(land.width, land.height, static_cast<uint8_t>(far));
    for (int y = 1; y + 1 < land.height; ++y) {
        for (int x = 1; x + 1 < land.width; ++x) {
            // The four neighbours add up to 0 in open sea and 4 well inland. Land with three land
            // neighbours gives 3 instead of 4, and sea with one gives 1 instead of 0, so both
            // sides of the coast count as shore.
            const int around = land(x - 1, y) + land(x + 1, y) + land(x, y - 1) + land(x, y + 1);
            const bool shore = around != 4 * land(x, y);
            steps(x, y) = static_cast<uint8_t>(shore ? 0 : std::min(far, steps(x, y - 1) + 1));
        }
    }
    // The way back takes the nearer of the two directions. With far = 5 and a shore at y = 3, the
    // first sweep leaves 5 5 5 0 1 2 and this one makes it 3 2 1 0 1 2.
    for (int y = land.height - 2; y >= 0; --y) {
        for (int x = 0; x < land.width; ++x) {
            steps(x, y) = static_cast<uint8_t>(std::min<int>(steps(x, y), steps(x, y + 1) + 1));
        }
    }
    return steps;
}

// Each column offers a row the squared distance (x - column)² + steps². The lowest of these
// parabolas is the answer (Felzenszwalb and Huttenlocher's distance transform).
struct Parabola {
    int column;
    int lift;
    float lowestFrom;

    int At(int x) const { return (x - column) * (x - column) + lift; }
};

void LowerEnvelope(const Squares& steps, int y, int far, std::vector<Parabola>& envelope) {
    envelope.clear();
    for (int x = 0; x < steps.width; ++x) {
        if (steps(x, y) >= far) {
            continue;
        }
        Parabola next{x, steps(x, y) * steps(x, y), 0};
        for (; !envelope.empty(); envelope.pop_back()) {
            const Parabola& last = envelope.back();
            // Where the two parabolas cross. Column 2 with lift 9 and column 6 with lift 1 give
            // (37 - 13) / 8 = 3, where both are 10. If the last one starts no earlier than this,
            // it is lowest nowhere and is dropped.
            next.lowestFrom = static_cast<float>(next.At(0) - last.At(0)) /
                              static_cast<float>(2 * (x - last.column));
            if (next.lowestFrom > last.lowestFrom) {
                break;
            }
        }
        envelope.push_back(next);
    }
}

}  // namespace

Raster<float> CoastDistance(const LandMask& mask, const MaskWindow& window, int reach) {
    // One more than the reach, so that a shore square at full reach from a sample is off the
    // border and can be recognised.
    const int margin = reach + 1;
    const int west = window.west - margin;
    const int south = window.south - margin;
    const int width = window.columns * window.stride + 2 * margin;
    const int height = window.rows * window.stride + 2 * margin;
    const float limit = static_cast<float>(reach);
    if (!mask.MayHoldCoast(west, south, width, height)) {
        return {window.columns, window.rows, mask.IsLand(west, south) ? limit : -limit};
    }

    const Squares land = CopyLand(mask, west, south, width, height);
    const Squares steps = StepsToShore(land, reach);
    Raster<float> result(window.columns, window.rows);
    std::vector<Parabola> envelope;
    for (int row = 0; row < window.rows; ++row) {
        const int y = margin + row * window.stride;
        LowerEnvelope(steps, y, reach, envelope);
        // Moves forward only, as x grows along the row and the envelope is ordered by lowestFrom.
        size_t nearest = 0;
        for (int column = 0; column < window.columns; ++column) {
            const int x = margin + column * window.stride;
            while (nearest + 1 < envelope.size() &&
                   envelope[nearest + 1].lowestFrom <= static_cast<float>(x)) {
                ++nearest;
            }
            float distance = limit;
            if (!envelope.empty()) {
                // A shore square's centre is half a unit from the coast.
                const float squared = static_cast<float>(envelope[nearest].At(x));
                distance = std::min(limit, std::sqrt(squared) + 0.5f);
            }
            result(column, row) = land(x, y) ? distance : -distance;
        }
    }
    return result;
}

}  // namespace Korvane::Bake
