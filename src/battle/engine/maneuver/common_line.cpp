/*
 * Keeps a fleet on one shared heading. SyncCourse compares the line with the enemy and passes the
 * heading it wants to SlewCourse, then stores a speed for the line in `syncV`. CommonCourse turns
 * `comH` and `syncV` into course and sail for a single ship, so it depends on SyncCourse having
 * run before it for a synchronised fleet. HeaveCourse stands apart and uses neither value.
 */
#include "battle/engine/maneuver/common_line.h"

#include "battle/engine/maneuver/charge.h"
#include "battle/engine/maneuver/column.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/two_ranks.h"
#include "battle/engine/maneuver/wind.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// The enemy's course or its reverse, whichever is nearer to the fleet's own.
double ParallelCourse(const MV2Fleet& fleet, const ShipList& enemies) {
    // Faster enemies weigh more, and the floor of 0.1 lets a stopped one still count. When the
    // headings cancel out, as with two equal ships on opposite courses, the sum has no useful
    // direction and the mean heading serves. A result of 10 for a fleet heading 170 is reversed to
    // 190.
    Vec2d way;
    for (const BMShip* enemy : enemies)
        way += Ahead(enemy->st.headingDeg) * Max(enemy->st.speed, 0.1);
    const double course = Length(way) > 0.5 ? BearingOf(way) : MeanHeading(enemies);
    return Diff180(course, fleet.hd) > 90 ? Norm360(course + 180) : course;
}

// Needs at least one ship and one enemy, which SyncCourse makes sure of before calling.
double MeanDistanceToNearest(const ShipList& line, const ShipList& enemies) {
    double sum = 0;
    for (const BMShip* ship : line)
        sum += Dist(*ship, *NearestEnemy(ship->st.Position(), enemies));
    return sum / Count(line);
}

// Broadside to the enemy, edging in or away.
double DriftCourse(const ManeuverV2& v2, MV2Fleet& fleet, double bearing, double tooFarM) {
    // The side is chosen once and then kept, so the line does not swap broadsides whenever the
    // bearing crosses its heading.
    if (fleet.driftSd == 0) fleet.driftSd = Signed180(bearing - fleet.comH) < 0 ? -1 : 1;
    const double excessM = std::abs(tooFarM) - v2.TurnTogetherTolM;
    const double edgeDeg =
        excessM > 0 ? std::lerp(v2.DriftMinDeg, v2.DriftMaxDeg, Clamp01(excessM / 200)) : 0;
    // With the enemy bearing 90 and `driftSd` 1, the line steers 0 at its proper distance. With an
    // edge of 20 it steers 20 when too far off, and -20 when too near.
    return bearing - fleet.driftSd * (90 - std::copysign(edgeDeg, tooFarM));
}

// Parallel to the enemy, turning in or away.
double TogetherCourse(const ManeuverV2& v2, double parallel, double bearing, double tooFarM) {
    // Inside the tolerance the line stays parallel. Beyond it the turn is at least a quarter of
    // TurnTogetherDeg, half at 50 m of excess and full from 100 m. A negative `tooFarM` turns the
    // line away.
    const double excessM = std::abs(tooFarM) - v2.TurnTogetherTolM;
    if (excessM <= 0) return parallel;
    const double turnInDeg =
        std::copysign(v2.TurnTogetherDeg * Clamp(excessM / 100, 0.25, 1), tooFarM);
    // A difference below 180 puts the enemy to starboard, where adding degrees turns towards him.
    return Norm360(bearing - parallel) < 180 ? parallel + turnInDeg : parallel - turnInDeg;
}

// At its working distance the line keeps abreast of the enemy; off it, it makes its best pace.
std::optional<double> LineSpeed(const ManeuverV2& v2, const MV2Fleet& fleet,
                                const ShipList& enemies, double tooFarM) {
    const auto pace = FleetPace(v2, fleet, fleet.comH);
    if (!pace) return std::nullopt;
    const double abreast =
        Clamp(Dot(MeanVelocity(enemies), Ahead(fleet.comH)), v2.SyncHoldMinK * *pace, *pace);
    // With a tolerance of 60 m, the line matches the enemy up to 30 m of error, is halfway to its
    // best pace at 60, and reaches it at 90.
    return std::lerp(abreast, *pace, Clamp01(std::abs(tooFarM) / v2.TurnTogetherTolM - 0.5));
}

// The lag is measured along the common heading, not along a wake, since the ships may be turning
// together. One step changes the sail by a factor between 0.6 and 1.15, so a ship slows more
// readily than she hurries.
void KeepSpacing(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet, const Leader& leader) {
    const double lagM =
        Dot(Ahead(fleet.comH), leader.ship.st.Position() - ship.st.Position()) - leader.gapM;
    ship.v2.sail =
        Clamp(ship.v2.sail * (1 + Clamp(v2.GapTrimK * lagM, -0.4, 0.15)), SteerageSail, 1);
    if (lagM < -CrowdedShare * leader.gapM) SpillWind(ship, EasySail);
}

// Adjusts the sail that CommonCourse has just set, so it must come after SetCourse.
void KeepInLine(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    if (fleet.syncV)
        ship.v2.sail = Min(ship.v2.sail, SailFor(v2, ship, fleet.comH, *fleet.syncV, SteerageSail));
    // One who joined since the turn was planned has no place in the line yet.
    if (std::ranges::count(fleet.column, ship.id) == 0) return;
    const auto leader = LeaderOf(v2, fleet, ship);
    if (!leader) {
        ship.v2.sail *= WaitForColumn(v2, fleet);
    } else if (fleet.reform) {
        // While the line is forming again, this replaces the common course as well as the sail.
        WakeFollow(v2, ship, *leader, 0);
    } else {
        KeepSpacing(v2, ship, fleet, *leader);
    }
}

}  // namespace

void SyncCourse(const ManeuverV2& v2, MV2Fleet& fleet) {
    const ShipList& enemies = Aim(v2, fleet);
    if (enemies.empty()) {
        fleet.comH = fleet.hd;
        return;
    }
    // Cleared so that the early returns below leave the ships without a speed to hold to.
    fleet.syncV.reset();
    const double parallel = ParallelCourse(fleet, enemies);
    const ShipList line = Stationed(fleet);
    // With nobody in station there is no distance to measure, so the fleet merely runs parallel.
    if (line.empty()) {
        SlewCourse(v2, fleet, parallel);
        return;
    }
    const double distance = MeanDistanceToNearest(line, enemies);
    const double bearing = BearingOf(CentreOf(enemies) - fleet.centre);
    if (fleet.exe == Execution::Charge && ChargeState(v2, fleet, distance)) {
        SlewCourse(v2, fleet, NearestSailable(v2, fleet, bearing));
        return;
    }
    const double tooFarM = distance - fleet.wantM;
    const double course = fleet.exe == Execution::Drift
                              ? DriftCourse(v2, fleet, bearing, tooFarM)
                              : TogetherCourse(v2, parallel, bearing, tooFarM);
    SlewCourse(v2, fleet, NearestSailable(v2, fleet, course));
    // LineSpeed works along `comH`, so it follows the slewing.
    fleet.syncV = LineSpeed(v2, fleet, enemies, tooFarM);
}

// Two ranks take precedence over a charge, and a charge over keeping the line.
void CommonCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    if (InTwoRanks(v2, fleet)) {
        BreakFormCourse(v2, ship, fleet);
    } else if (fleet.sync && fleet.chg) {
        AbreastCourse(v2, ship, fleet);
    } else {
        SetCourse(ship, fleet.comH, PaceSail(v2, ship, fleet, fleet.comH));
        if (fleet.sync) KeepInLine(v2, ship, fleet);
    }
}

void HeaveCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const BMShip* enemy = NearestEnemy(ship.st.Position(), Aim(v2, fleet));
    const double heading = ship.st.headingDeg;
    // Without an enemy she keeps the heading she has.
    ship.v2.course = enemy ? BroadsideOn(Bearing(ship.st, enemy->st), heading) : heading;
    SpillWind(ship, 0);
}

}  // namespace Korvane::Battle
