/*
 * Works out course and sail for the ships of a line ahead. ColumnCourse picks the case for one
 * ship: a ship with a leader normally goes to WakeFollow, while one without steers by the fleet's
 * destination, the enemy or a break through his line. WakeFollow rebuilds the leader's track as a
 * WakePath, steers for a point on it and passes the lag to KeepGap, which trims the sail. KeepGap
 * reads the course, so that has to be settled first.
 */
#include "battle/engine/maneuver/column.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/line_break.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/move_order.h"
#include "core/best.h"

#include <span>

namespace Korvane::Battle {
namespace {

constexpr double OffWakeM = 70;  // From further off, the way to the wake counts as lag.
// So close to the goal its bearing swings wildly, so she takes the heading of the path there
// instead.
constexpr double TooNearToSteerForM = 15;

struct PathPoint {
    Vec2d position;
    double headingDeg = 0;
    double astern = 0;  // Of the leader, along the path.
};

// From the leader backwards, and drawn out straight astern where her wake is too short.
class WakePath {
public:
    WakePath(const Leader& leader, double starboardM) {
        points[0] = {leader.ship.st.Position(), leader.ship.st.headingDeg};
        const Wake& wake = leader.ship.v2.wake;
        for (int age = 0; age < wake.Size(); ++age)
            Append(wake.Back(age));

        const PathPoint& last = points[count - 1];
        // With a gap of 100 and a path that ends 90 astern, 70 m are missing and the added point
        // lies 160 astern. The addition is over 20 m long, so Append never drops it.
        if (last.astern < leader.gapM + 40) {
            const double missingM = leader.gapM + 60 - last.astern;
            Append({last.position - Ahead(last.headingDeg) * missingM, last.headingDeg});
        }
        // Points shift square to their own headings, but `astern` is still measured along the
        // unshifted wake.
        if (starboardM == 0) return;
        for (PathPoint& point : std::span(points).first(count))
            point.position += Abeam(point.headingDeg) * starboardM;
    }

    const PathPoint& NearestTo(const Vec2d& position) const {
        Best<int> nearest;
        for (int index = 0; index < count; ++index)
            nearest.OfferLow(index, LengthSquared(points[index].position - position));
        return points[nearest.choice];
    }

    // The hindmost point that is no further astern than this.
    const PathPoint& Within(double astern) const {
        // `astern` grows with the index, so the search can stop at the first point that fits. It
        // ends at the leader herself when none does.
        int index = count - 1;
        while (index > 0 && points[index].astern > astern)
            --index;
        return points[index];
    }

private:
    // Points less than half a metre apart are dropped. The last point must exist already, which is
    // why `count` starts at 1.
    void Append(const WakePoint& point) {
        const PathPoint& last = points[count - 1];
        const double stepM = Distance(last.position, point.position);
        if (stepM >= 0.5) points[count++] = {point.position, point.headingDeg, last.astern + stepM};
    }

    // Room for the leader, a full trail and the one point drawn out astern.
    std::array<PathPoint, Wake::TrailN + 2> points;
    int count = 1;
};

// A positive lag means too far astern. The speed aimed at is the leader's speed along this ship's
// own course, plus 0.06 per metre of lag: 20 m adds 1.2, and 50 m would add 3 but is held to 2.
void KeepGap(const ManeuverV2& v2, BMShip& ship, const Leader& leader, double lagM) {
    MV2Ship& record = ship.v2;
    const double leaderSpeed = Max(Dot(leader.ship.st.Velocity(), Ahead(record.course)), 0);
    record.sail = SailFor(v2, ship, record.course, leaderSpeed + Clamp(0.06 * lagM, -1.5, 2), 0);
    if (lagM < -CrowdedShare * leader.gapM) record.sail = 0;
    if (lagM < -0.15 * leader.gapM) SpillWind(ship, record.sail);
}

bool BreakingThrough(const MV2Fleet& fleet) {
    return Running(fleet, FleetManeuver::Break) && fleet.brkPhase != BreakPhase::None;
}

// The side is settled here once and stays in the fleet, because the followers' sideways offsets
// are multiplied by it.
void LeadColumn(const ManeuverV2& v2, BMShip& head, MV2Fleet& fleet) {
    if (fleet.side == 0) fleet.side = 1;
    const Vec2d toEnemy = LineRef(head.st.Position(), Aim(v2, fleet)) - head.st.Position();
    const double course = fleet.exe == Execution::StrictColumn
                              ? StrictCourse(v2, toEnemy, fleet.side, fleet.wantM)
                              : LineCourse(v2, toEnemy, fleet.side, fleet.wantM);
    const double sail = Length(toEnemy) > 1.5 * fleet.wantM ? 1 : v2.BattleSail;
    SetCourse(head, course,
              Min(sail * WaitForColumn(v2, fleet, Gaps::BesideTheLost),
                  PaceSail(v2, head, fleet, course)));
}

}  // namespace

void WakeFollow(const ManeuverV2& v2, BMShip& ship, const Leader& leader, double starboardM) {
    const WakePath path(leader, starboardM);
    const Vec2d here = ship.st.Position();
    const PathPoint& abreast = path.NearestTo(here);
    const double offWakeM = Distance(here, abreast.position);

    const double lookAheadM = Clamp(3 * ship.HullRad(), 30, 60) + offWakeM / 2;
    // With a gap of 100, a ship 100 astern and looking 55 ahead aims at the point 45 astern. The
    // aim stops at 35, so that she does not steer at the leader's stern.
    const double aimAstern = Max(0.35 * leader.gapM, abreast.astern - lookAheadM);
    // A ship already nearer than that floor steers for the point abreast of her, not for one
    // behind her.
    const PathPoint& goal = path.Within(Min(aimAstern, abreast.astern));
    const Vec2d toGoal = goal.position - here;
    ship.v2.course = Length(toGoal) > TooNearToSteerForM ? BearingOf(toGoal) : goal.headingDeg;

    // At 80 m off the wake, 100 astern and with a gap of 100, the lag is 80 and she makes more
    // sail. At 60 m off it would be 0.
    const double astern = abreast.astern + (offWakeM > OffWakeM ? offWakeM : 0);
    KeepGap(v2, ship, leader, astern - leader.gapM);
}

// The order of the cases matters: a joint beat overrides the wake, and a ship with a leader never
// reaches the cases meant for the head.
void ColumnCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    if (fleet.gotoLive && fleet.gotoBeat) {
        // They go about together: one who wore in succession would loop across the next in line.
        SetCourse(ship, fleet.comH, PaceSail(v2, ship, fleet, fleet.comH));
    } else if (const auto leader = LeaderOf(v2, fleet, ship)) {
        ship.v2.tight = BreakingThrough(fleet);
        WakeFollow(v2, ship, *leader, ship.v2.latOff * fleet.side);
    } else if (fleet.gotoLive) {
        GotoHeadCourse(v2, ship, fleet);
    } else if (Aim(v2, fleet).empty()) {
        StandOn(v2, ship);
    } else if (BreakingThrough(fleet)) {
        BreakCourse(v2, ship, fleet);
    } else {
        LeadColumn(v2, ship, fleet);
    }
}

}  // namespace Korvane::Battle
