/*
 * Finds the heading for a fleet that wants to get away, by trying courses on both sides of the
 * bearing that leads away from the enemy. Each is scored by the speed that it makes good along
 * that bearing, at the pace of the slowest ship worth waiting for. Merchants may look all round
 * the compass and also pay for passing close under enemy guns.
 */
#include "battle/engine/maneuver/escape.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/motion.h"
#include "core/best.h"

namespace Korvane::Battle {
namespace {

constexpr double ScanStepDeg = 5;
constexpr double UnarmedWeight = 0.3;
constexpr double LookAheadS = 60;

// Scores are in metres a second made good.
constexpr double CostPerDegree = 0.002;
constexpr double GauntletCost = 4;
constexpr double SteadyBonus = 0.25;
constexpr double SteadyWithinDeg = 12;

// The nearest enemies count the most.
double BearingAway(const MV2Fleet& fleet, const ShipList& enemies) {
    Vec2d away;
    for (const BMShip* enemy : enemies) {
        const Vec2d offset = fleet.centre - enemy->st.Position();
        const double distance = Length(offset) + 1;
        // An armed enemy at 99 m pulls with about 1/200, one at 399 m with about 1/500. The metre
        // added to the distance avoids a division by zero.
        away += offset / distance * (enemy->mounts.empty() ? UnarmedWeight : 1) / (distance + 100);
    }
    return BearingOf(away);
}

// When all are crippled they all count, so the list is empty only for a fleet without ships.
// EscapeCourse needs a speed from it.
ShipList ShipsWorthWaitingFor(const MV2Fleet& fleet) {
    ShipList sound = fleet.ships;
    std::erase_if(sound, [](const BMShip* ship) { return Crippled(*ship); });
    return sound.empty() ? fleet.ships : sound;
}

// For running deeper under an enemy's guns.
double GauntletPenalty(const MV2Fleet& fleet, const Vec2d& velocity, const ShipList& enemies) {
    double penalty = 0;
    for (const BMShip* enemy : enemies) {
        const Vec2d toEnemy = enemy->st.Position() - fleet.centre;
        const Vec2d closing = velocity - enemy->st.Velocity();
        if (enemy->mounts.empty() || LengthSquared(closing) <= 1e-6) continue;
        // The time to the closest approach, within the next minute. An enemy 300 m ahead, closed
        // at 2.5 m/s, would be met after 120 s; cut to 60 s, that leaves 150 m, and with a range
        // of 300 m the penalty is 2.
        const double seconds = Clamp(Dot(toEnemy, closing) / LengthSquared(closing), 0, LookAheadS);
        const double closestM = Length(toEnemy - closing * seconds);
        if (closestM < Length(toEnemy) - 5)
            penalty += GauntletCost * Max(1 - closestM / EffRangeOf(*enemy), 0);
    }
    return penalty;
}

}  // namespace

double EscapeCourse(const ManeuverV2& v2, MV2Fleet& fleet) {
    const ShipList& enemies = Enemies(v2, fleet, false);
    if (enemies.empty()) return fleet.hd;
    const double away = BearingAway(fleet, enemies);
    const ShipList pacers = ShipsWorthWaitingFor(fleet);
    const double span = IsMerchant(fleet) ? 180 : v2.RetreatWindDeg;

    Best<double> best{away};
    for (double offset = -span; offset <= span; offset += ScanStepDeg) {
        const double heading = Norm360(away + offset);
        const double speed = SlowestSpeed(v2, pacers, heading).value();
        double score = std::cos(Radians(offset)) * speed - CostPerDegree * std::abs(offset);
        if (IsMerchant(fleet)) score -= GauntletPenalty(fleet, Ahead(heading) * speed, enemies);
        // `comH` holds the last plan's course, and the bonus keeps the fleet from wavering between
        // near equals.
        if (v2.planN > 1 && Diff180(heading, fleet.comH) < SteadyWithinDeg) score += SteadyBonus;
        best.Offer(heading, score);
    }
    return best.choice;
}

}  // namespace Korvane::Battle
