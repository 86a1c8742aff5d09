// Where a ship is in a battle, how she moves, and how well she can.
#pragma once

#include "battle/engine/frame.h"

namespace Korvane::Battle {

struct ShipState {
    Vec2d Position() const { return {x, y}; }
    double VX() const { return speed * std::sin(Radians(headingDeg)); }
    double VY() const { return speed * std::cos(Radians(headingDeg)); }
    Vec2d Velocity() const { return {VX(), VY()}; }
    Pose Placed() const { return {x, y, 0, headingDeg}; }

    void MoveBy(const Vec2d& offset) {
        x += offset.x;
        y += offset.y;
    }

    // Ships enter a battle under way, at this share of their top speed.
    static constexpr double EntrySpeedShare = 0.7;

    int id = 0;
    double x = 0;
    double y = 0;
    double headingDeg = 0;
    double speed = 0;
    double turnLossMul = 1;  // Weighs the speed lost while turning.
    double maxSpeed = 6;
    double turnRateDegS = 3;
    double accel = 0.4;
    bool oared = false;
    int team = 0;
    bool flagship = false;
    double slotX = 0;  // Her station, to starboard of the flagship
    double slotY = 0;  // and ahead of her.
    double seamanship = 0.3;
};

using Korvane::Distance;  // Of points, which the overload below would hide.

inline double Distance(const ShipState& a, const ShipState& b) {
    return Length(b.Position() - a.Position());
}

inline double Bearing(const ShipState& from, const ShipState& to) {
    return BearingOf(to.Position() - from.Position());
}

// Clockwise from the bow of `from`.
inline double RelativeBearing(const ShipState& from, const ShipState& to) {
    return Norm360(Bearing(from, to) - from.headingDeg);
}

inline double RelSpeed(const ShipState& a, const ShipState& b) {
    return Length(a.Velocity() - b.Velocity());
}

}  // namespace Korvane::Battle
