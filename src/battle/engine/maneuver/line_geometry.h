// Courses that bring a ship to her working distance, and keep the enemy on her beam there.
#pragma once

#include "battle/engine/maneuver/maneuver.h"

namespace Korvane::Battle {

constexpr double LeastWorkingM = 30;

// The point of the enemy's line to steer by: his nearest ship, moved towards her neighbour so that
// the course does not jump as one ship after another draws abeam. There must be an enemy.
Vec2d LineRef(const Vec2d& from, const ShipList& enemies);

// Keeps the enemy on `side`: abeam at `wantM`, towards the bow from further off and abaft the beam
// from closer in.
double LineCourse(const ManeuverV2& v2, const Vec2d& toEnemy, int side, double wantM);
double LineCourse(const ManeuverV2& v2, const BMShip& ship, const BMShip& enemy, int side,
                  double wantM);

// The same, but bows on until much closer.
double StrictCourse(const ManeuverV2& v2, const Vec2d& toEnemy, int side, double wantM);

// Of the two courses at right angles to a bearing, the one nearer to `heading`: as +1 for
// clockwise or -1, and as a course.
int NearerBeam(double bearing, double heading);
double BroadsideOn(double bearing, double heading);

}  // namespace Korvane::Battle
