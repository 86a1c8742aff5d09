// The flight of a ball that missed, rebuilt from what a recording says of its start.
#pragma once

#include "core/vector.h"

#include <array>
#include <optional>

namespace Korvane::Battle::Director {

struct MissTraj {
    static constexpr int Samples = 48;

    // Nothing for a ball with no height or no drag, or one that never comes down.
    static std::optional<MissTraj> Build(const Vec3d& muzzle, const Vec3d& velocity, double drag);

    std::array<Vec3d, Samples> points;  // The last lies on the water.
    double flightT = 0;
};

}  // namespace Korvane::Battle::Director
