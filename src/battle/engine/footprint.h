// The room that a ship takes on the water, as rectangles in her own frame.
#pragma once

#include "battle/engine/ballistics/ship_geo_data.h"
#include "battle/engine/ship_state.h"

#include <optional>

namespace Korvane::Battle {

struct Footprint {
    double HullRad() const { return (hullY1 - hullY0) / 2; }

    // With her spars: half her width, her aft end and her fore end. It masks her friends' guns.
    double fpX = 3;
    double fpY0 = -10;
    double fpY1 = 10;

    // The hull alone, which collides and is boarded.
    double hullX = 4;
    double hullY0 = -14;
    double hullY1 = 14;
};

Footprint ComputeFootprint(const ShipGeoData& data);

struct HullContact {
    double depth = 0;
    Vec2d normal;  // From the first ship towards the second.
};

// The shortest way apart for two hulls that overlap.
std::optional<HullContact> ContactOf(const ShipState& a, const Footprint& hullA, const ShipState& b,
                                     const Footprint& hullB);

}  // namespace Korvane::Battle
