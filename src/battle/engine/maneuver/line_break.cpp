/*
 * Takes the head of a column through the space between two enemy ships, and reports how far she
 * has come. The chosen pair is kept in the fleet's record and steered for until she is almost
 * there. Then the crossing point and heading are frozen, so the enemy's later movements no longer
 * turn her. Once she is far enough beyond that point the manoeuvre is marked done and a new side
 * is chosen.
 */
#include "battle/engine/maneuver/line_break.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/engaged_side.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "core/best.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double LineUpM = 150;  // From here she steers square through the line.
constexpr double InGapM = 40;

struct LineGap {
    const BMShip* a = nullptr;
    const BMShip* b = nullptr;

    Vec2d Middle() const { return (a->st.Position() + b->st.Position()) / 2.0; }
};

std::optional<LineGap> ChosenGap(const ManeuverV2& v2, const MV2Fleet& fleet) {
    const LineGap gap{v2.ShipOf(fleet.brkA), v2.ShipOf(fleet.brkB)};
    return gap.a && gap.b ? std::optional(gap) : std::nullopt;
}

// The nearest that is wide enough; beside the focus, if the fleet has one.
std::optional<LineGap> FindGap(const ManeuverV2& v2, const BMShip& head, MV2Fleet& fleet) {
    const BMShip* focus = FocusOf(v2, fleet);
    const ShipList& line = Enemies(v2, fleet, true);
    Best<std::optional<LineGap>> nearest;
    for (BMShip* enemy : line) {
        if (focus && enemy != focus) continue;
        ShipList others = line;
        // Left in the list, she would be her own nearest neighbour at no distance.
        std::erase(others, enemy);
        const LineGap gap{enemy, NearestEnemy(enemy->st.Position(), others)};
        if (!gap.b) continue;
        // Room for both enemies, four times the head's `hullX` and 20 m over. With radii of 20 m
        // each and a `hullX` of 15, that is 120 m between centres.
        const double neededM = gap.a->HullRad() + gap.b->HullRad() + 4 * head.hullX + 20;
        if (Dist(*gap.a, *gap.b) >= neededM)
            nearest.OfferLow(gap, Distance(head.st.Position(), gap.Middle()));
    }
    return nearest.choice;
}

std::optional<LineGap> KeepOrFindGap(const ManeuverV2& v2, const BMShip& head, MV2Fleet& fleet) {
    const ShipList& line = Enemies(v2, fleet, true);
    auto gap = ChosenGap(v2, fleet);
    // The old gap stands while both its ships are still in the list, even if another is now
    // nearer, so the head does not waver between gaps.
    if (gap && std::ranges::count(line, gap->a) > 0 && std::ranges::count(line, gap->b) > 0)
        return gap;
    gap = FindGap(v2, head, fleet);
    if (gap) {
        fleet.brkA = gap->a->id;
        fleet.brkB = gap->b->id;
    }
    return gap;
}

// With no enemy left to close on, the manoeuvre is over.
void CloseOnUnbrokenLine(const ManeuverV2& v2, BMShip& head, MV2Fleet& fleet) {
    // A side of 0 would cancel the opening angle in LineCourse and point her straight at the
    // enemy.
    if (fleet.side == 0) fleet.side = 1;
    const ShipList& enemies = Aim(v2, fleet);
    if (enemies.empty()) {
        head.v2.course = head.st.headingDeg;
        fleet.manDone = true;
        return;
    }
    const Vec2d here = head.st.Position();
    head.v2.course = LineCourse(v2, LineRef(here, enemies) - here, fleet.side, fleet.wantM / 2);
}

void SteerForGap(BMShip& head, MV2Fleet& fleet, const LineGap& gap) {
    const Vec2d toGap = gap.Middle() - head.st.Position();
    const double distance = Length(toGap);
    // A line has two perpendiculars, and which one this gives depends on the order of the pair. It
    // is turned about if it points back towards her own side.
    Vec2d through = Abeam(Bearing(gap.a->st, gap.b->st));
    if (Dot(through, toGap) < 0) through = -through;

    // Close in, the crossing direction has twice the weight of the pull towards the middle, so she
    // still corrects an offset, but by less than 30 degrees. The lower bound on the distance
    // avoids a division by zero.
    head.v2.course =
        BearingOf(distance > LineUpM ? toGap : through + toGap * 0.5 / Max(distance, 1));
    if (distance < InGapM || Dot(toGap, through) < 5) {
        fleet.brkPhase = BreakPhase::Through;
        fleet.brkH = BearingOf(through);
        fleet.brkPoint = gap.Middle();
    }
}

// Negative until the head has passed the frozen point.
double PastGapM(const BMShip& head, const MV2Fleet& fleet) {
    return Dot(head.st.Position() - fleet.brkPoint, Ahead(fleet.brkH));
}

void RunClear(const ManeuverV2& v2, BMShip& head, MV2Fleet& fleet) {
    head.v2.course = fleet.brkH;
    if (PastGapM(head, fleet) <= v2.BreakExitM) return;
    fleet.brkPhase = BreakPhase::None;
    fleet.manDone = true;
    // Cleared before the new choice, because she has now come out beyond the enemy's line.
    fleet.side = 0;
    ChooseSide(v2, fleet, head);
}

}  // namespace

void BreakCourse(const ManeuverV2& v2, BMShip& head, MV2Fleet& fleet) {
    head.v2.tight = true;
    head.v2.sail = 1;
    if (fleet.brkPhase == BreakPhase::Through) {
        RunClear(v2, head, fleet);
    } else if (const auto gap = KeepOrFindGap(v2, head, fleet)) {
        SteerForGap(head, fleet, *gap);
    } else {
        CloseOnUnbrokenLine(v2, head, fleet);
    }
}

double BreakProgress(const ManeuverV2& v2, MV2Fleet& fleet) {
    const BMShip& head = *Head(v2, fleet);
    if (fleet.brkPhase == BreakPhase::Through)
        return 0.5 + 0.5 * Clamp01(PastGapM(head, fleet) / v2.BreakExitM);
    const auto gap = ChosenGap(v2, fleet);
    if (!gap) return 0;
    const double distance = Distance(head.st.Position(), gap->Middle());
    // The first distance measured becomes the yardstick. If it was 600 m, then at 150 m progress
    // is 0.5 * 0.75 = 0.375.
    if (fleet.brkD0 <= 0) fleet.brkD0 = Max(distance, 1);
    return 0.5 * Clamp01(1 - distance / fleet.brkD0);
}

}  // namespace Korvane::Battle
