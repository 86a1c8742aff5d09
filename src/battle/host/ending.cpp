/*
 * Decides which ships slip out of a battle, whether a side is finished and how its ships have
 * fared. A ship leaves by having its gone mark set, after which InBattle no longer counts it. The
 * other checks read the ships' state afresh and keep nothing between calls.
 */
#include "battle/host/ending.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/maneuver.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

bool IsFleeing(const MV2Fleet& fleet) {
    return fleet.tac == Tactic::Retreat || fleet.role == FleetRole::Merchant;
}

// Leave counts every ship that it is shown, so it is shown only those that still fight.
LeaveResult TryToLeave(const BattleRun& run, const MV2Fleet& fleet) {
    std::vector<ShipState> fighting;
    bool hasFlagship = false;
    for (const BMShip& ship : run.ships) {
        const bool member = ship.team == fleet.team && ship.v2.fleet == fleet.fi;
        if (!ship.InBattle() || (ship.team == fleet.team && !member)) continue;
        fighting.push_back(ship.st);
        // The first fighting ship of the fleet stands as its flagship. Only the copy is marked, so
        // the run stays as it was.
        fighting.back().flagship = member && !hasFlagship;
        hasFlagship |= member;
    }
    // Pointers are taken only once the vector is full, since growing it could move the ships.
    BattleGeo sea;
    for (ShipState& ship : fighting)
        sea.ships.push_back(&ship);
    return sea.Leave(fleet.team, 1 - fleet.team);
}

}  // namespace

void LetFugitivesLeave(BattleRun& run) {
    for (const MV2Fleet& fleet : run.v2->fleets) {
        // Asked again for each fleet, because the escape of an earlier one may have emptied a
        // side.
        if (!IsFleeing(fleet) || OneSideIsOut(run)) continue;
        for (const int id : TryToLeave(run, fleet).escaped)
            run.Ship(id)->gone = true;
    }
}

bool EnemyIsFleeing(const BattleRun& run) {
    return std::ranges::all_of(run.ships, [&run](const BMShip& ship) {
        // Ships out of the battle pass as well, so this also holds when the enemy has none left.
        return ship.team != EnemyTeam || !ship.InBattle() ||
               (IsFleeing(run.v2->FleetOf(ship)) && ship.v2.grapId == NoShip);
    });
}

bool OneSideIsOut(const BattleRun& run) {
    // A ship that has left is out of it as surely as one that has sunk.
    const auto inBattle = [&run](int team) {
        return std::ranges::any_of(
            run.ships, [team](const BMShip& ship) { return ship.team == team && ship.InBattle(); });
    };
    return !inBattle(PlayerTeam) || !inBattle(EnemyTeam);
}

ShipTally Tally(const BattleRun& run, int team, std::optional<int> fleet) {
    ShipTally tally;
    for (const BMShip& ship : run.ships) {
        if (ship.team != team || (fleet && ship.v2.fleet != fleet)) continue;
        ++tally.start;
        if (ship.Alive()) {
            // Each ship lands in exactly one of four counts, so together they add up to start.
            ++(ship.gone ? tally.escaped : tally.alive);
        } else {
            ++(ship.structure > 0 ? tally.disabled : tally.sunk);
        }
    }
    return tally;
}

}  // namespace Korvane::Battle
