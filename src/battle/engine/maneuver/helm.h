// The orders that a course ends in: where to steer this second, and under how much sail.
#pragma once

#include "battle/engine/bm_ship.h"
#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

// A ship that is this share of her gap too close to the one ahead takes her way off.
constexpr double CrowdedShare = 0.4;
constexpr double EasySail = 0.25;

inline void SetCourse(BMShip& ship, double course, double sail) {
    ship.v2.course = course;
    ship.v2.sail = sail;
}

// With nothing to steer by.
inline void StandOn(const ManeuverV2& v2, BMShip& ship) {
    SetCourse(ship, ship.st.headingDeg, v2.BattleSail);
}

// Under full sail.
inline void MakeFor(BMShip& ship, const Vec2d& point) {
    SetCourse(ship, BearingOf(point - ship.st.Position()), 1);
}

// Shortens sail to no more than `sail`, and loses the drive at once.
inline void SpillWind(BMShip& ship, double sail) {
    ship.v2.sail = Min(ship.v2.sail, sail);
    ship.v2.capNow = Min(ship.v2.capNow, ship.v2.sail);
}

}  // namespace Korvane::Battle
