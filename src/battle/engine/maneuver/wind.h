// Headings and places as the wind sees them.
#pragma once

#include "battle/engine/frame.h"
#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// +1 when the heading lies clockwise of the wind's eye, which puts the wind on the port side.
inline int SideOf(double heading, double windFrom) {
    return Signed180(heading - windFrom) >= 0 ? 1 : -1;
}

// Whether a turn between the two changes the side that the wind is on.
bool OnOtherTack(const ManeuverV2& v2, double heading, double other);

// Whether the shorter turn between the two passes through the wind's eye.
bool NeedsTack(const ManeuverV2& v2, double heading, double other);

// Her head is within her no-go angle.
bool InIrons(const ManeuverV2& v2, const BMShip& ship);

// Oars can hold any course.
bool CanSail(const ManeuverV2& v2, const BMShip& ship, double course);
bool CanSail(const ManeuverV2& v2, const MV2Fleet& fleet, double course);
bool CanSailNoTack(const ManeuverV2& v2, const BMShip& ship, double course);

// As close to the wind as the whole fleet can sail, on one side of it.
double CloseHauled(const ManeuverV2& v2, const MV2Fleet& fleet, int side);

// The course, or the nearest to it that the whole fleet can sail.
double NearestSailable(const ManeuverV2& v2, const MV2Fleet& fleet, double course);

// 1 for a point dead to windward of the ship, -1 for one dead to leeward.
double UpwindDot(const ManeuverV2& v2, const Vec2d& point, const BMShip& ship);

}  // namespace Korvane::Battle
