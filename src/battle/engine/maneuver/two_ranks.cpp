/*
 * Forms a fleet in two ranks abreast, the stronger ships in front, for a breakthrough or a move
 * order in two columns. BreakSlots deals out the places in the ship records, and BreakFormCourse
 * then steers each ship towards hers, so slots must be dealt first. The places move with the
 * line's centre and turn with the common heading.
 */
#include "battle/engine/maneuver/two_ranks.h"

#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/motion.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double InSlotM = 20;
constexpr double WidestSheerDeg = 50;

bool DocBreak(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return FollowsDoctrine(v2, fleet) && fleet.docForm == DoctrineForm::Breakthrough &&
           fleet.sync && !IsMerchant(fleet) && fleet.exe == Execution::Together && !fleet.gotoLive;
}

Vec2d SlotOf(const ManeuverV2& v2, const MV2Ship& record, const MV2Fleet& fleet) {
    // A rank distance of 160 puts the front rank 80 m ahead of the centre and the rear rank 80 m
    // behind.
    const double aheadM = (record.slotLine == 0 ? 0.5 : -0.5) * v2.BreakLineM;
    const double starboardM = FromMiddle(record.slotIdx, record.slotN) * v2.AbreastGapM;
    return LineCentre(fleet) + Ahead(fleet.comH) * aheadM + Abeam(fleet.comH) * starboardM;
}

}  // namespace

bool InTwoRanks(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return fleet.gotoLive ? fleet.ordForm == DirectForm::TwoColumns : DocBreak(v2, fleet);
}

void BreakSlots(MV2Fleet& fleet) {
    ShipList ships = Stationed(fleet);
    std::ranges::stable_sort(ships, {}, [](const BMShip* ship) {
        // Heaviest and soundest first, ids settling ties. A mass of 800 with a whole hull scores
        // 1120 and goes before 1000 at half hull, with 900.
        return std::pair(-Mass(*ship) * (HullOf(*ship) + 0.4), ship->id);
    });
    // The front takes the odd ship: five give three and two, and the fifth gets index 1 in the
    // rear. With no ships the loop is skipped, so nothing is divided by zero.
    const int inFront = (Count(ships) + 1) / 2;
    for (int place = 0; place < Count(ships); ++place) {
        MV2Ship& record = ships[place]->v2;
        record.slotLine = place / inFront;
        record.slotIdx = place % inFront;
        record.slotN = record.slotLine == 0 ? inFront : Count(ships) - inFront;
    }
}

void BreakFormCourse(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    const Vec2d toSlot = SlotOf(v2, ship.v2, fleet) - ship.st.Position();
    const double lagM = Dot(toSlot, Ahead(fleet.comH));
    // Near her slot she just keeps the fleet's heading. Farther off the sheer is limited, so a
    // ship that has overshot slows down instead of turning back.
    const double sheerDeg =
        Length(toSlot) > InSlotM ? Signed180(BearingOf(toSlot) - fleet.comH) : 0;
    const double course = Norm360(fleet.comH + Clamp(sheerDeg, -WidestSheerDeg, WidestSheerDeg));

    const double speed = VCap(v2, ship, course);
    const double pace = speed < NoWayV ? 1 : fleet.syncV.value_or(v2.PaceK * speed) / speed;
    // Trailing by 20 m raises her pace by 12 percent; the gain stops at 25 percent, the cut at
    // half.
    SetCourse(ship, course, Clamp(pace * (1 + Clamp(0.006 * lagM, -0.5, 0.25)), SteerageSail, 1));
    if (lagM < -0.5 * v2.BreakLineM) SpillWind(ship, EasySail);
}

}  // namespace Korvane::Battle
