// How the sea meets the ships' hulls. Hulls write 1 to the stencil, and the sea is blended over
// those pixels; the caps that keep the water out of a hull write 2, and no sea is drawn there.
#pragma once

#include "core/hook.h"
#include "core/vector.h"

#include <vector>

namespace Korvane::ShipWater {

inline constexpr int HullStencil = 1;
inline constexpr int CapStencil = 2;

inline bool WaterCap = true;
inline bool WaterCapStencil = true;  // Otherwise the caps hide the sea by their depth.
inline float WaterAlpha = 0.76f;     // The opacity of water over a hull.

// Between these distances it turns opaque.
inline float WaterAlphaFar0 = 60;
inline float WaterAlphaFar1 = 400;

// The part of a hull that lies under water, in map units.
struct Bottom {
    Vec2 center;
    float radius = 0;
    float draught = 0;
};

// Those that write the stencil in this frame.
inline Hook<std::vector<Bottom>()> Bottoms;

}  // namespace Korvane::ShipWater
