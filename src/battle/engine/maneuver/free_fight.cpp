/*
 * Sets the course and sail of a single ship for this second. The target is settled first; then,
 * under a running Break order in free formation, she makes one raking pass under its stern, and
 * otherwise she circles it at a working distance. The ship's record carries the target, the chosen
 * side and the phase of the rake from one call to the next. A side of 0 means that one must be
 * chosen afresh, and the end of a rake sets it so.
 */
#include "battle/engine/maneuver/free_fight.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/engaged_side.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/wind.h"

namespace Korvane::Battle {
namespace {

// Applied when the target is also her own paired opponent: a working distance of 300 m becomes 210
// m.
constexpr double OpponentRangeK = 0.7;

// The raking run, measured from a point astern of the target.
constexpr double RakeClearanceM = 45;
constexpr double RunUpM = 110;
constexpr double RunOutM = 80;
constexpr double LostTouchM = 300;

// The fleet's focus; else her last target while it fights; else the nearest.
const BMShip* KeepTarget(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const BMShip* target = v2.ShipOf(ship.v2.tgtId);
    const BMShip* focus = FocusOf(v2, fleet);
    // A new focus clears the side, because the old one was chosen against another ship.
    if (focus && focus != target) {
        target = focus;
        ship.v2.freeSide = 0;
    } else if (!target || !Fights(*target) || target->team == ship.team) {
        target = NearestEnemy(ship.st.Position(), Aim(v2, fleet));
    }
    ship.v2.tgtId = target ? target->id : NoShip;
    return target;
}

// In the approach she makes for a point to one side of the target's keel line and astern of it; in
// the crossing she steers at right angles to that line. Both are worked out again at each call,
// since the target moves.
void RakeCourse(BMShip& ship, const BMShip& target) {
    MV2Ship& record = ship.v2;
    const Vec2d ahead = Ahead(target.st.headingDeg);
    const Vec2d starboard = Abeam(target.st.headingDeg);
    const Vec2d astern =
        target.st.Position() - ahead * (target.HullRad() + ship.HullRad() + RakeClearanceM);
    const Vec2d offset = ship.st.Position() - astern;
    const double offKeelM = Dot(offset, starboard);
    record.tight = true;

    if (record.rakePhase == RakePhase::Approach) {
        const int side = offKeelM >= 0 ? 1 : -1;
        const Vec2d start = astern + starboard * (RunUpM * side);
        MakeFor(ship, start);
        // She need not touch the starting point: being close to the keel line and not too far
        // forward will do.
        const bool alreadyAstern = std::abs(offKeelM) < 130 && Dot(offset, ahead) < 30;
        if (Distance(ship.st.Position(), start) < 60 || alreadyAstern) {
            record.rakePhase = RakePhase::Crossing;
            // She crosses away from the side she is on. From starboard, `side` is 1 and `rakeDir`
            // is -1, so she steers 90 degrees to the left of the target's heading.
            record.rakeDir = -side;
        }
        return;
    }
    SetCourse(ship, Norm360(target.st.headingDeg + 90 * record.rakeDir), 1);
    // The product is negative until she reaches the keel line and grows beyond it. Starting 110 m
    // to starboard it is -110, and the run ends past 80, which is 80 m out to port.
    if (offKeelM * record.rakeDir > RunOutM || Length(offset) > LostTouchM) {
        record.rakePhase = RakePhase::Done;
        record.freeSide = 0;
    }
}

bool Between(double value, double low, double high) {
    return value >= low && value <= high;
}

// With the target on her bow or quarter no gun bears. She yaws to fire if her broadside is loaded,
// and otherwise closes the faster.
double YawedCourse(const ManeuverV2& v2, const BMShip& ship, const BMShip& target,
                   const MV2Fleet& fleet, double course, double wantM) {
    const double distance = Dist(ship, target);
    if (distance > 1.25 * Max(EffRangeOf(ship), fleet.rMax)) return course;
    const double bearing = Bearing(ship.st, target.st);
    const double offCourse = Diff180(bearing, course);
    const double offHeading = Diff180(bearing, ship.st.headingDeg);
    // The heading counts as well as the course, since a ship still turning may have the target in
    // a blind arc already.
    const bool onBow =
        Between(offCourse, 40, 72) || (Between(offHeading, 40, 72) && offCourse < 75);
    const bool onQuarter =
        Between(offCourse, 108, 140) || (Between(offHeading, 108, 140) && offCourse > 105);
    if (!onBow && !onQuarter) return course;

    const int side = ship.v2.freeSide;
    const BroadsideState broadside =
        BroadsideOf(ship, side > 0 ? GunKind::Starboard : GunKind::Port);
    // Needs half the guns loaded. The test for any guns at all comes first, because 0 of 0 would
    // pass as half.
    const bool worthFiring = broadside.guns > 0 && 2 * broadside.loaded >= broadside.guns &&
                             distance <= 1.15 * EffRangeOf(ship);
    // Puts the target just forward of the beam, or just abaft it if it was on the quarter. With a
    // bearing of 90 on the starboard bow she steers 10, and the target lies 80 degrees off.
    const double firing = Norm360(bearing - side * (onBow ? 80 : 100));
    if (worthFiring && CanSailNoTack(v2, ship, firing)) return firing;

    // Points 20 degrees nearer to the target, but leaves it at least 18 off the bow. With a
    // bearing of 90 to starboard and a course of 30, it is 60 off, so she steers 50.
    const double closing = Norm360(bearing - side * Max(offCourse - 20, 18));
    return onBow && distance > wantM && CanSailNoTack(v2, ship, closing) ? closing : course;
}

}  // namespace

void FreeCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    MV2Ship& record = ship.v2;
    const BMShip* target = KeepTarget(v2, ship, fleet);
    if (!target) {
        StandOn(v2, ship);
        return;
    }
    if (Running(fleet, FleetManeuver::Break) && fleet.form == Formation::FFree &&
        record.rakePhase != RakePhase::Done) {
        RakeCourse(ship, *target);
        return;
    }
    const double wantM = fleet.wantM * (target->id == record.oppId ? OpponentRangeK : 1);
    if (record.freeSide == 0) record.freeSide = FreeSide(v2, ship, *target, wantM);

    const bool pressing = fleet.tac == Tactic::Press;
    double course = LineCourse(v2, ship, *target, record.freeSide, wantM);
    if (v2.AggYawFix && (pressing || AggressiveByDoctrine(v2, fleet)))
        course = YawedCourse(v2, ship, *target, fleet, course, wantM);
    SetCourse(ship, course, pressing || Dist(ship, *target) > 1.3 * wantM ? 1 : v2.BattleSail);
}

}  // namespace Korvane::Battle
