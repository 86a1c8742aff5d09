/*
 * Answers by plain geometry whether an enemy is in range, within an arc of the guns, and screened
 * by another ship. Target choice uses the reach and clearance tests, and the spread of a volley
 * uses the masking. Nothing here changes a ship or the run.
 */
#include "battle/engine/fire/line_of_fire.h"

#include "battle/engine/formulas.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double PerceptKmin = 0.5;
constexpr double OccR = 30;  // A ship further than this from the line masks nothing.

// Compares the line of fire with the angle that the consort's hull fills as seen from the ship.
// Ends 20 m to either side at 200 m, with no beam, fill about 5.7 degrees each way, and
// FireBlockDeg widens that on both sides.
bool BlockedBy(const BMShip& ship, const BMShip& consort, double lineDeg) {
    const double bearing = Bearing(ship.st, consort.st);
    const double distance = Max(Distance(ship.st, consort.st), 1);
    const Vec2d across = Abeam(bearing - consort.st.headingDeg);  // In her frame.
    const double beam = std::abs(consort.fpX * across.x);
    const double stern = consort.fpY0 * across.y;
    const double bow = consort.fpY1 * across.y;
    const double margin = ship.tuning->FireBlockDeg;
    // Wrapped, so that a line of 359 against a bearing of 1 counts as -2, not 358.
    const double line = Signed180(lineDeg - bearing);
    return line >= Degrees(std::atan2(Min(stern, bow) - beam, distance)) - margin &&
           line <= Degrees(std::atan2(Max(stern, bow) + beam, distance)) + margin;
}

}  // namespace

bool MindsSmoke(const BMShip& ship) {
    return ship.tuning->SmokeRetarget &&
           (ship.fireMode == FireMode::AtWill || ship.tuning->RetargetAll);
}

double PerceptK(const BMShip& ship) {
    if (!ship.tuning->PerceptOn) return 1;
    const double skill = ship.tuning->PerceptGun ? (ship.Look() + ship.Gun()) / 2 : ship.Look();
    return std::lerp(PerceptKmin, 1.0, SkillNorm(skill));
}

bool SecReach(const BMShip& ship, const Guns& guns, const BMShip& enemy) {
    if (Distance(ship.st, enemy.st) > ship.gunRangeM) return false;
    const double bearing = RelativeBearing(ship.st, enemy.st);
    return std::ranges::any_of(guns,
                               [bearing](const GunMount* gun) { return gun->InArc(bearing); });
}

// The share cuts range and arcs alike: half of a 400 m range leaves 200 m.
bool Reaches(const BMShip& ship, const BMShip& enemy, double share) {
    return Distance(ship.st, enemy.st) <= share * ship.gunRangeM &&
           ship.GunsInArc(RelativeBearing(ship.st, enemy.st), share) > 0;
}

bool SecClear(const BattleRun& run, const BMShip& ship, const BMShip& enemy) {
    // Zero switches the whole test off; it does not mean a test without margin.
    if (run.tuning.FireBlockDeg <= 0) return true;
    const double line = Bearing(ship.st, enemy.st);
    const double distance = Distance(ship.st, enemy.st);
    return std::ranges::none_of(run.ships, [&](const BMShip& other) {
        return &other != &ship && other.team == ship.team && other.InBattle() &&
               Distance(ship.st, other.st) < distance && BlockedBy(ship, other, line);
    });
}

double OcclusionOf(const BattleRun& run, const BMShip& ship, const BMShip& enemy) {
    const double distance = Distance(ship.st, enemy.st);
    // Also keeps the division below from meeting a distance of zero.
    if (distance <= OccR) return 0;
    const Vec2d line = (enemy.st.Position() - ship.st.Position()) / distance;
    double most = 0;
    for (const BMShip& other : run.ships) {
        const Vec2d offset = other.st.Position() - ship.st.Position();
        const double along = Dot(offset, line);
        // These bounds leave out the shooter, at 0 along the line, and the enemy, at its far end,
        // without comparing ships. A ship of either side can mask: 9 m off the line gives 1 - 9 /
        // 30 = 0.7.
        if (other.InBattle() && along >= 5 && along <= distance - 10)
            most = Max(most, 1 - std::abs(Cross(offset, line)) / OccR);
    }
    return most;
}

}  // namespace Korvane::Battle
