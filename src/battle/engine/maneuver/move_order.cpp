#include "battle/engine/maneuver/move_order.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/wind.h"

namespace Korvane::Battle {
namespace {

constexpr double OverstandM = 70;  // About the ground that a ship loses in wearing.

Vec2d Destination(const MV2Fleet& fleet) {
    return {fleet.gotoX, fleet.gotoY};
}

double GotoHold(const ManeuverV2& v2, MV2Fleet& fleet) {
    if (fleet.gotoHdg) return Norm360(*fleet.gotoHdg);
    const BMShip* enemy = NearestEnemy(fleet.centre, Aim(v2, fleet));
    return enemy ? BroadsideOn(BearingOf(enemy->st.Position() - fleet.centre), fleet.hd) : fleet.hd;
}

// To windward the fleet stands on one tack until it can fetch the point on the other. Left to
// themselves the ships would make ever shorter boards, and lose in each turn what they had gained.
double CourseToFetch(const ManeuverV2& v2, MV2Fleet& fleet, const Vec2d& toGo) {
    const double bearing = BearingOf(toGo);
    const int side = SideOf(bearing, v2.WindFrom());
    if (CanSail(v2, fleet, bearing)) {
        const double inHandM = Dot(toGo, Abeam(CloseHauled(v2, fleet, side))) * side;
        const bool pastIt = Diff180(bearing, v2.WindFrom()) > 90;
        if (fleet.gotoTack == side || inHandM > OverstandM || pastIt) fleet.gotoTack = 0;
    } else if (fleet.gotoTack == 0) {
        fleet.gotoTack = side;
    }
    return fleet.gotoTack == 0 ? bearing : CloseHauled(v2, fleet, fleet.gotoTack);
}

double PaceShare(const ManeuverV2& v2, const MV2Fleet& fleet, const Vec2d& toGo) {
    return fleet.gotoArr ? EasySail : Clamp(Length(toGo) / v2.GotoSlowM, 0.3, 1);
}

// Measured from the head of a line ahead, else from the fleet's centre.
double GotoDist(const ManeuverV2& v2, const MV2Fleet& fleet, Vec2d& from) {
    const BMShip* head = fleet.ordForm == DirectForm::LineAhead ? Head(v2, fleet) : nullptr;
    from = head ? head->st.Position() : fleet.centre;
    return Distance(from, Destination(fleet));
}

// It arrives within GotoArriveM, and leaves only beyond GotoLeaveM.
bool GotoUpdate(const ManeuverV2& v2, MV2Fleet& fleet) {
    Vec2d from;
    const double distanceM = GotoDist(v2, fleet, from);
    fleet.gotoArr = distanceM <= (fleet.gotoArr ? v2.GotoLeaveM : v2.GotoArriveM);
    return fleet.gotoArr;
}

}  // namespace

void GotoSecond(const ManeuverV2& v2, MV2Fleet& fleet) {
    const bool arrived = GotoUpdate(v2, fleet);
    Vec2d from;
    GotoDist(v2, fleet, from);
    const Vec2d toGo = Destination(fleet) - from;
    const bool inColumn = fleet.form == Formation::FColumn;
    const double course = arrived ? GotoHold(v2, fleet) : CourseToFetch(v2, fleet, toGo);
    const bool toWindward = !arrived && Diff180(course, v2.WindFrom()) < 90;
    fleet.gotoBeat = toWindward && (fleet.gotoBeat || fleet.gotoTack != 0);
    if (inColumn) {
        if (fleet.gotoBeat) ResetTrails(fleet);
        fleet.comH = course;
        return;
    }
    SlewCourse(v2, fleet, course);
    fleet.syncV = FleetPace(v2, fleet, fleet.comH);
    if (fleet.syncV) *fleet.syncV *= PaceShare(v2, fleet, toGo);
}

void GotoHeadCourse(const ManeuverV2& v2, BMShip& head, const MV2Fleet& fleet) {
    const Vec2d toGo = Destination(fleet) - head.st.Position();
    const double sail = PaceShare(v2, fleet, toGo) * WaitForColumn(v2, fleet);
    SetCourse(head, fleet.comH, Min(sail, PaceSail(v2, head, fleet, fleet.comH)));
}

// Of two at the same distance from the point, the later in the list.
BMShip* GotoEnemyAtPoint(const ManeuverV2& v2, MV2Fleet& fleet) {
    if (!fleet.gotoLive || fleet.ordStance != DirectStance::Aggressive) return nullptr;
    BMShip* pointedAt = nullptr;
    double nearestM = v2.GotoArriveM;
    for (BMShip* enemy : Enemies(v2, fleet, false)) {
        const double distance = Distance(enemy->st.Position(), Destination(fleet));
        if (distance > nearestM) continue;
        pointedAt = enemy;
        nearestM = distance;
    }
    return pointedAt;
}

}  // namespace Korvane::Battle
