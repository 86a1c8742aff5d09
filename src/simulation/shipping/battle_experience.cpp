/*
 * Turns a finished battle into experience. For each member except free bots, BattleXp weighs the
 * strength of its side against that of the other fleets, and Learn makes a pool for each skill
 * from those odds, the outcome and the damage. ShareXp then splits most pools among the commanders
 * of the ships; Leadership goes to the captain whole.
 */
#include "simulation/shipping/battle_experience.h"

#include "core/format.h"
#include "model/experience.h"
#include "simulation/core/seats.h"
#include "simulation/core/world_sim.h"

#include <numeric>

namespace Korvane {

namespace {

using namespace Battle;

struct Odds {
    float own = 0;
    float enemy = 0;
    bool enemyTaken = false;  // one of its fleets surrendered or was boarded
};

// All the damage that the fleet could take.
float Strength(const BFleet& fleet) {
    float sum = 0;
    for (const BShip& ship : fleet.ships) {
        // The full values are used, not what is left, so the odds are those of undamaged fleets.
        const float armor = std::accumulate(ship.armorMax.begin(), ship.armorMax.end(), 0.0f);
        sum += Aftermath::DamageValue(ship.structMax, armor, ship.rigMax, ship.crewMax);
    }
    return sum;
}

Odds OddsFor(int team, const BattleBridge::Result& result) {
    Odds odds;
    for (const auto& [captain, fleet] : result.members) {
        if (fleet->team == team) {
            odds.own += Strength(*fleet);
        } else {
            odds.enemy += Strength(*fleet);
            odds.enemyTaken |= fleet->fate == Fate::Surrendered || fleet->fate == Fate::Boarded;
        }
    }
    return odds;
}

std::vector<float> ByShip(const BFleet& fleet, float BShip::*figure) {
    std::vector<float> figures;
    for (const BShip& ship : fleet.ships) {
        figures.push_back(ship.*figure);
    }
    return figures;
}

void Learn(const WorldSim& sim, Captain& captain, const BFleet& fleet, const Odds& odds,
           int winnerTeam) {
    const bool won = fleet.team == winnerTeam;
    // Both divisions rely on BattleXp having turned away sides without strength.
    const float dealt = Clamp(fleet.dealt / odds.enemy, 0, 1.5f);
    const float taken = Clamp01(fleet.taken / odds.own);
    const float ratio = Clamp(odds.enemy / odds.own, 0.5f, 1.5f);
    // A win with 1000 against 1200 gives 1.3 * 1.2 = 1.56. Having dealt 600, the fleet then has a
    // Gunnery pool of 0.5 * 150 * 1.56 = 117.
    const float merit = (winnerTeam == NoTeam ? 1 : won ? 1.3f : 0.7f) * ratio;

    ShareXp(sim, captain, Skill::Gunnery, dealt * 150 * merit, ByShip(fleet, &BShip::dealt));
    // The 0.3 gives even an untouched fleet some Discipline.
    ShareXp(sim, captain, Skill::Discipline, (taken + 0.3f) * 40 * merit,
            ByShip(fleet, &BShip::taken));
    const auto ships = static_cast<float>(Max(Count(fleet.ships), 1));
    AddXp(captain, Skill::Leadership, merit * std::sqrt(ships) * 20, sim.clock);

    // Taking an enemy and winning comes first, even if this fleet was itself boarded. Otherwise
    // the pool is 0 and ShareXp leaves at once.
    const float melee = odds.enemyTaken && won ? 200.0f : fleet.fate == Fate::Boarded ? 40.0f : 0;
    ShareXp(sim, captain, Skill::Swordplay, merit * melee, ByShip(fleet, &BShip::crewMax));
    if (fleet.fled) {
        const std::vector<float> alike(fleet.ships.size(), 1);
        // Flight pays by `ratio`, not `merit`, so the defeat does not reduce it.
        ShareXp(sim, captain, Skill::Seamanship, ratio * 60, alike);
        ShareXp(sim, captain, Skill::Cunning, ratio * 40, alike);
    }
}

}  // namespace

void BattleXp(const WorldSim& sim, const BattleBridge::Result& result) {
    for (const auto& [captain, fleet] : result.members) {
        if (IsFreeBot(*captain)) continue;
        const Odds odds = OddsFor(fleet->team, result);
        if (odds.own <= 0 || odds.enemy <= 0) continue;
        Notify(sim, *captain,
               Format("Ammunition left: {0}% of the full stock.",
                      RoundToInt(100 * BattleBridge::AmmoLeft(*captain))));
        Learn(sim, *captain, *fleet, odds, result.winnerTeam);
    }
}

void ShareXp(const WorldSim& sim, Captain& captain, Skill skill, float pool,
             std::span<const float> contributions) {
    if (pool <= 0) return;
    const int ships = Count(contributions);
    const auto count = static_cast<float>(ships);
    const float total = std::accumulate(contributions.begin(), contributions.end(), 0.0f);
    float skillSum = 0;
    for (int ship = 0; ship < ships; ++ship) {
        // The sum is finished before any experience is given, so that the average does not move
        // while the shares are handed out. Contributions must be in the order of the captain's
        // ships, as the index serves both.
        skillSum += BattleBridge::SkillsOf(captain, ship)[skill];
    }
    for (int ship = 0; ship < ships; ++ship) {
        Skills& commander = BattleBridge::SkillsOf(captain, ship);
        const float part = total > 0 ? contributions[ship] / total : 1 / count;
        // With a pool of 100 and contributions of 3 and 1, the ships get 5 + 67.5 = 72.5 and 5 +
        // 22.5 = 27.5. When nobody contributed, the shares are equal.
        float xp = (0.1f / count + 0.9f * part) * pool;
        const bool keenBeginner = ships > 1 && commander[skill] < skillSum / count &&
                                  contributions[ship] >= 0.2f * total / count;
        // The bonus comes on top of the pool and takes nothing from the others.
        if (keenBeginner) xp *= 1.2f;
        // Nobody gets more than twice an even share, and the excess is lost: of four ships with a
        // pool of 100, a sole contributor's 92.5 is cut to 50.
        AddXpTo(captain, commander, skill, Min(xp, 2 * pool / count), sim.clock);
    }
}

}  // namespace Korvane
