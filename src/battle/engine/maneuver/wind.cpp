/*
 * Answers questions of heading and place by the angle from the wind's eye, folded to 0 to 180
 * degrees, with SideOf telling the two sides apart. The sailing checks add CloseHauledDeg to the
 * no-go angle, so a course they accept lies clear of the edge that InIrons tests.
 */
#include "battle/engine/maneuver/wind.h"

#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {

bool OnOtherTack(const ManeuverV2& v2, double heading, double other) {
    return SideOf(heading, v2.WindFrom()) != SideOf(other, v2.WindFrom());
}

bool NeedsTack(const ManeuverV2& v2, double heading, double other) {
    // With the wind from 0, headings 50 and 300 add up to 110, so the short turn crosses the
    // wind's eye; 120 and 230 add up to 250, so it goes round by the stern.
    return OnOtherTack(v2, heading, other) &&
           Diff180(heading, v2.WindFrom()) + Diff180(other, v2.WindFrom()) < 180;
}

bool InIrons(const ManeuverV2& v2, const BMShip& ship) {
    return Diff180(ship.st.headingDeg, v2.WindFrom()) < NoGo(ship);
}

bool CanSail(const ManeuverV2& v2, const BMShip& ship, double course) {
    return ship.spec->oared || Diff180(course, v2.WindFrom()) >= NoGo(ship) + v2.CloseHauledDeg;
}

bool CanSail(const ManeuverV2& v2, const MV2Fleet& fleet, double course) {
    return fleet.nSail == 0 || Diff180(course, v2.WindFrom()) >= fleet.noGo + v2.CloseHauledDeg;
}

bool CanSailNoTack(const ManeuverV2& v2, const BMShip& ship, double course) {
    return ship.spec->oared ||
           (CanSail(v2, ship, course) && !NeedsTack(v2, ship.st.headingDeg, course));
}

double CloseHauled(const ManeuverV2& v2, const MV2Fleet& fleet, int side) {
    return Norm360(v2.WindFrom() + (fleet.noGo + v2.CloseHauledDeg) * side);
}

double NearestSailable(const ManeuverV2& v2, const MV2Fleet& fleet, double course) {
    if (CanSail(v2, fleet, course)) return Norm360(course);
    return CloseHauled(v2, fleet, SideOf(course, v2.WindFrom()));
}

double UpwindDot(const ManeuverV2& v2, const Vec2d& point, const BMShip& ship) {
    const Vec2d offset = point - ship.st.Position();
    // The floor of 1 m avoids dividing by zero, and gives 0 for a point on the ship herself.
    return Dot(offset, Ahead(v2.WindFrom())) / Max(Length(offset), 1);
}

}  // namespace Korvane::Battle
