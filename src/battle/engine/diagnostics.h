// Figures for tuning the admirals: at what range each side fights, how strung out it sails, and
// where in its line it first loses a ship.
#pragma once

#include "battle/engine/battle_run.h"

#include <map>

namespace Korvane::Battle {

struct SideDiagnostics {
    double distSum = 0;  // From each ship to her nearest enemy, over `distN` samples.
    int distN = 0;
    std::array<int, 4> band{};  // Those samples, in steps of 200 m.
    double sprSum = 0;          // The length of the side along its mean heading.
    int sprN = 0;
    std::optional<double> firstLostRank;  // 0 is the van and 1 the rear.
    std::map<int, double> lastRanks;      // By ship id, at the last sample.
};

// Adds one sample; call it after every turn.
void Diag(const BattleRun& run, ByTeam<SideDiagnostics>& sides);

}  // namespace Korvane::Battle
