// How ships get out of a battle, and what has become of each.
#pragma once

#include "battle/host/battle_setup.h"

namespace Korvane::Battle {

// Marks as gone the ships of each fleeing fleet that have shaken off the enemy. Stragglers that he
// could still catch stay in the battle.
void LetFugitivesLeave(BattleRun& run);

// The enemy has only fleeing ships left, and none of them is grappled.
bool EnemyIsFleeing(const BattleRun& run);

bool OneSideIsOut(const BattleRun& run);

struct ShipTally {
    int Lost() const { return sunk + disabled; }
    int Saved() const { return alive + escaped; }

    int start = 0;
    int alive = 0;  // And still in the battle.
    int sunk = 0;
    int disabled = 0;  // Afloat, but struck or without a crew.
    int escaped = 0;
};

// Of a team, or of one of its fleets.
ShipTally Tally(const BattleRun& run, int team, std::optional<int> fleet = std::nullopt);

}  // namespace Korvane::Battle
