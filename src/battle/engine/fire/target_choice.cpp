/*
 * Picks whom to fire at, first for the ship and then for a battery. PickPri settles the ship's
 * main target; PickSector keeps to her unless she is far, smoked or out of a clear reach, while
 * PickSectorV2 scores the enemies in reach afresh. Both gather them with InReach and go through
 * SecBest, which refuses a line that a friend blocks. They also count the calls in which enemies
 * were in reach but none could be chosen.
 */
#include "battle/engine/fire/target_choice.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// If 10 guns bear on the primary, the focus needs at least 8.
constexpr double FocusMinShare = 0.8;  // Of the guns that would bear on the ordered target.

// With the main target further off than this, an enemy at this share of her distance comes first.
constexpr double SectorFarM = 350;
// With the main target at 600 m, others count up to 300 m.
constexpr double SectorFarK = 0.5;
constexpr double SectorFinish = 0.35;
constexpr double SectorStick = 1.2;
constexpr double TgtSmokeMul = 0.35;

int GunsOn(const BMShip& ship, const BMShip& enemy) {
    return ship.GunsInArc(RelativeBearing(ship.st, enemy.st));
}

// The 60 keeps very close enemies from swamping the score and rules out a division by zero. An
// enemy at 100 m starts from 1/160; a hull at 0.4 raises that by 21%, and being the battery's
// present aim by another 20%, which stops it from switching back and forth.
double PlainScore(const Battery& battery, const BMShip& enemy, double distance) {
    return 1 / (distance + 60) * (1 + (1 - Clamp01(enemy.HullFrac())) * SectorFinish) *
           (battery.aimId == enemy.id ? SectorStick : 1);
}

}  // namespace

BMShip* TargetChoice::NearestInReach(const BMShip& ship, bool skipSmoked) const {
    BMShip* nearest = nullptr;
    for (BMShip& enemy : run.ships) {
        if (!IsEnemyOf(ship, &enemy) || !Reaches(ship, enemy)) continue;
        if (skipSmoked && Smoked(run, enemy)) continue;
        // Strictly nearer, so of two at the same distance the first in the run's list stays.
        if (!nearest || Distance(ship.st, enemy.st) < Distance(ship.st, nearest->st))
            nearest = &enemy;
    }
    return nearest;
}

BMShip& TargetChoice::PickPri(const BMShip& ship, BMShip& ordered) const {
    BMShip* nearest = run.tuning.NearTgt && ship.nearTgt ? NearestInReach(ship, false) : nullptr;
    BMShip& primary = nearest ? *nearest : ordered;
    BMShip* focus = ship.gunTarget != ship.target ? run.Ship(ship.gunTarget) : nullptr;
    // IsEnemyOf has to come first, since it turns away the null focus before she is dereferenced.
    const bool worthIt = IsEnemyOf(ship, focus) && Reaches(ship, *focus) &&
                         FocusMinShare * GunsOn(ship, primary) <= GunsOn(ship, *focus);
    return worthIt ? *focus : primary;
}

std::vector<BMShip*> TargetChoice::InReach(const BMShip& ship, const Guns& ready) const {
    std::vector<BMShip*> enemies;
    for (BMShip& enemy : run.ships) {
        if (IsEnemyOf(ship, &enemy) && SecReach(ship, ready, enemy)) enemies.push_back(&enemy);
    }
    return enemies;
}

// Takes its own copy of the candidates, as it sorts them and PickSector may pass the same list
// twice. The stable sort keeps equal scores in the order of the run's ships.
BMShip* TargetChoice::SecBest(const BMShip& ship, std::vector<Candidate> candidates,
                              bool skipSmoked) const {
    std::ranges::stable_sort(candidates, std::greater(), &Candidate::score);
    for (const auto& [enemy, score] : candidates) {
        if (score <= 0) break;
        if (!(skipSmoked && Smoked(run, *enemy)) && SecClear(run, ship, *enemy)) return enemy;
    }
    return nullptr;
}

BMShip* TargetChoice::PickSector(const BMShip& ship, const Battery& battery, const Guns& ready,
                                 BMShip* primary) const {
    const bool mindsSmoke = MindsSmoke(ship);
    const bool clear = primary && SecReach(ship, ready, *primary) && SecClear(run, ship, *primary);
    // Stays unlimited when the primary is blocked, out of reach or hidden by smoke that the
    // gunners mind; then any other enemy in reach may take her place.
    double limit = Infinity;
    if (clear && !(mindsSmoke && Smoked(run, *primary))) {
        const double distance = Distance(ship.st, primary->st);
        if (distance <= SectorFarM) return primary;
        limit = distance * SectorFarK;
    }

    const std::vector<BMShip*> inReach = InReach(ship, ready);
    std::vector<Candidate> others;
    for (BMShip* enemy : inReach) {
        const double distance = Distance(ship.st, enemy->st);
        if (enemy != primary && distance <= limit)
            others.push_back({enemy, PlainScore(battery, *enemy, distance)});
    }
    BMShip* best = SecBest(ship, others, mindsSmoke);
    // A clear primary is still better than holding fire, however far or smoked. Without one, the
    // others are tried again with smoke ignored.
    if (!best) best = clear ? primary : SecBest(ship, others, false);
    if (!best && !inReach.empty()) ++run.tuning.BlockedSeconds;
    return best;
}

BMShip* TargetChoice::PickSectorV2(const BMShip& ship, const Battery& battery, const Guns& ready) {
    std::vector<Candidate> candidates;
    for (BMShip* enemy : InReach(ship, ready)) {
        // While the player's focus only steers the fleet, his focus ship is scored like any other
        // enemy. Leaving her out of the pick would keep every gun off the very ship that the
        // fleet sails at: alone in reach, she would never be fired at.
        const bool ordered = !run.tuning.TargetManeuverOnly && enemy->id == ship.playerFocusId;
        // A clear ordered ship wins at once, whatever the scores of those before her. If she is
        // blocked she is scored too, but SecBest will pass her over.
        if (ordered && SecClear(run, ship, *enemy)) return enemy;
        // Built when an enemy first needs a score, and kept for the calls that follow.
        if (!scores) scores.emplace(run);
        // Smoke lowers the score instead of ruling her out, so a smoked enemy still wins with
        // about three times the score of a clear one. That is why SecBest is told below not to
        // skip smoke.
        const double smoke = MindsSmoke(ship) && Smoked(run, *enemy) ? TgtSmokeMul : 1;
        candidates.push_back({enemy, scores->TgtScore(ship, battery, *enemy) * smoke});
    }
    if (candidates.empty()) return nullptr;
    BMShip* best = SecBest(ship, std::move(candidates), false);
    if (!best) ++run.tuning.BlockedSeconds;
    return best;
}

}  // namespace Korvane::Battle
