/*
 * Turns the direction and distance of an enemy into a heading that holds him on a given side. The
 * plain and strict courses share one formula and differ in how sharply they turn in and how near
 * to the bow they let him come. LineRef supplies a steady point to aim at when there are several
 * enemies.
 */
#include "battle/engine/maneuver/line_geometry.h"

#include "battle/engine/bm_ship.h"
#include "battle/engine/maneuver/enemies.h"

namespace Korvane::Battle {
namespace {

constexpr double NeighbourM = 400;
constexpr double WidestOpeningDeg = 115;

// `swingDeg` is how far she turns in for each working distance that she is too far off.
double ApproachCourse(const Vec2d& toEnemy, int side, double wantM, double swingDeg,
                      double leastDeg) {
    const double workingM = Max(wantM, LeastWorkingM);
    // Abeam at the working distance. With 300 m wanted and a swing of 32.5, an enemy at 600 m is
    // put 57.5 degrees off the bow, and one at 150 m 106.25, before the limits apply.
    const double offBow = 90 - swingDeg * (Length(toEnemy) - workingM) / workingM;
    return Norm360(BearingOf(toEnemy) - Clamp(offBow, leastDeg, WidestOpeningDeg) * side);
}

}  // namespace

Vec2d LineRef(const Vec2d& from, const ShipList& enemies) {
    BMShip* nearest = NearestEnemy(from, enemies);
    const Vec2d point = nearest->st.Position();
    ShipList others = enemies;
    std::erase(others, nearest);
    const BMShip* second = NearestEnemy(from, others);
    if (!second) return point;

    const Vec2d along = second->st.Position() - point;
    if (Length(along) <= 1 || Length(along) >= NeighbourM) return point;
    // Stops at halfway, where both ships are equally near. When they change places as the nearest,
    // the point is therefore the same from either.
    return point + along * Clamp(Dot(from - point, along) / LengthSquared(along), 0, 0.5);
}

double LineCourse(const ManeuverV2& v2, const Vec2d& toEnemy, int side, double wantM) {
    return ApproachCourse(toEnemy, side, wantM, 32.5, v2.ApproachMinDeg);
}

double LineCourse(const ManeuverV2& v2, const BMShip& ship, const BMShip& enemy, int side,
                  double wantM) {
    return LineCourse(v2, enemy.st.Position() - ship.st.Position(), side, wantM);
}

double StrictCourse(const ManeuverV2& v2, const Vec2d& toEnemy, int side, double wantM) {
    // Chosen so that the angle reaches its least value exactly `StrictBandK` working distances too
    // far out.
    const double swingDeg = (90 - v2.StrictApproachDeg) / v2.StrictBandK;
    return ApproachCourse(toEnemy, side, wantM, swingDeg, v2.StrictApproachDeg);
}

int NearerBeam(double bearing, double heading) {
    return Diff180(heading, bearing + 90) <= Diff180(heading, bearing - 90) ? 1 : -1;
}

double BroadsideOn(double bearing, double heading) {
    return Norm360(bearing + 90 * NearerBeam(bearing, heading));
}

}  // namespace Korvane::Battle
