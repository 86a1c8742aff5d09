/*
 * Weighs both broadsides for a fleet's line or a single ship and takes the one that scores higher.
 * Each side is turned into the course that it would need, and that course is scored by turning, by
 * whether it can be sailed, and by habit. ChooseSide stores its answer in the fleet, while
 * FreeSide only returns one and leaves the ship's record alone.
 */
#include "battle/engine/maneuver/engaged_side.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/ship_queries.h"
#include "battle/engine/maneuver/tacking.h"
#include "battle/engine/maneuver/wind.h"

namespace Korvane::Battle {
namespace {

// Scores are in half circles of turning.
constexpr double UnsailablePenalty = 1.5;
constexpr double SameWayBonus = 0.3;
constexpr double FleetHabitBonus = 0.45;
constexpr double ShipHabitBonus = 0.4;

double TurningScore(const BMShip& ship, double course, bool sailable) {
    // A course 90 degrees off her heading scores -0.5, or -2 if it cannot be sailed. The longest
    // turn costs only 1, so on this score a course that can be sailed beats one that cannot.
    return -Diff180(course, ship.st.headingDeg) / 180 - (sailable ? 0 : UnsailablePenalty);
}

// For giving up a side that can still be sailed.
double ChangePenalty(const ManeuverV2& v2, const BMShip& ship, double course) {
    // Having just missed stays adds 1, which keeps her from trying the same turn again at once.
    const bool justMissedStays = v2.Now() - ship.v2.missStaysT < MissedStaysS;
    return 1 + OnOtherTack(v2, course, ship.st.headingDeg) + justMissedStays;
}

// A good seaman shows his sounder side.
double PlankingScore(const BMShip& ship, int side) {
    if (!ship.sections) return 0;
    const HullSection& section = (*ship.sections)[side > 0 ? Sector::Starboard : Sector::Port];
    // With a skill of 1, a whole side adds 0.3 and one shot away to nothing takes 0.3.
    return SkillNorm(ship.Sea()) * 0.6 * (section.sectHp / Max(section.sectMax, 1) - 0.5);
}

}  // namespace

void ChooseSide(const ManeuverV2& v2, MV2Fleet& fleet, const BMShip& head) {
    const ShipList& enemies = Aim(v2, fleet);
    const Vec2d toEnemy = LineRef(head.st.Position(), enemies) - head.st.Position();
    const Vec2d enemyVelocity = MeanVelocity(enemies);
    const auto courseOn = [&](int side) { return LineCourse(v2, toEnemy, side, fleet.wantM); };
    // The change penalty holds only while the present side can be sailed; once the wind forbids
    // it, the other side is free to win.
    const bool keep = v2.TackFixV2 && fleet.side != 0 && CanSail(v2, fleet, courseOn(fleet.side));

    const auto scoreOf = [&](int side) {
        const double course = courseOn(side);
        double score = TurningScore(head, course, CanSail(v2, fleet, course));
        // An enemy who hardly moves has no direction worth matching.
        if (Length(enemyVelocity) > 1)
            score += SameWayBonus * Dot(Ahead(course), Normalized(enemyVelocity));
        if (side == fleet.side) return score + FleetHabitBonus;
        return keep ? score - ChangePenalty(v2, head, course) : score;
    };
    fleet.side = scoreOf(1) > scoreOf(-1) ? 1 : -1;
}

int FreeSide(const ManeuverV2& v2, const BMShip& ship, const BMShip& target, double wantM) {
    const int current = ship.v2.freeSide;
    const auto courseOn = [&](int side) { return LineCourse(v2, ship, target, side, wantM); };
    const bool keep = v2.TackFixV2 && current != 0 && CanSail(v2, ship, courseOn(current));

    const auto scoreOf = [&](int side) {
        const double course = courseOn(side);
        const double score =
            TurningScore(ship, course, CanSail(v2, ship, course)) + PlankingScore(ship, side);
        if (side == current) return score + ShipHabitBonus;
        return keep ? score - ChangePenalty(v2, ship, course) : score;
    };
    return scoreOf(1) > scoreOf(-1) ? 1 : -1;
}

}  // namespace Korvane::Battle
