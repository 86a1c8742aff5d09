// How much a battery wants to fire at each enemy. It prefers the near, the raked, the dangerous and
// the nearly beaten, and follows what its squadron's fire style asks.
#pragma once

#include "battle/engine/battle_run.h"

#include <map>

namespace Korvane::Battle {

// Holds who is engaging whom at the moment when it is made, so make a new one in each step.
class TargetScores {
public:
    explicit TargetScores(const BattleRun& battle);

    double TgtScore(const BMShip& ship, const Battery& battery, const BMShip& enemy) const;

private:
    using Squad = std::pair<int, int>;  // A team, and a fleet within it.

    // What the other team is doing about one ship.
    struct Attention {
        std::set<int> engagedBy;
        double firepower = 0;               // The structure that they will take off in a turn.
        std::map<int, int> engagedBySquad;  // Counts of ships.
        std::map<int, int> reachedBySquad;
        double toMerchantM = Infinity;  // From her to the nearest of their merchants.
    };

    void TgtPrep();
    // Which enemies each squadron can reach, and the focus target of each that fires as one.
    void TgtStylePrep();
    // Notes the enemies that she engages.
    void TgtOnOf(const BMShip& ship);
    void CountReach(const BMShip& ship);
    int FocusTarget(const BMShip& ship) const;

    double Threat(const BMShip& ship, const BMShip& enemy) const;
    double FinishFactor(const BMShip& ship, const BMShip& enemy) const;
    double OrdersFactor(const BMShip& ship, const BMShip& enemy) const;
    double StyleFactor(const BMShip& ship, const BMShip& enemy, int consortsOnHer) const;

    const BattleRun& run;
    std::map<int, Attention> attention;  // By ship id.
    ByTeam<double> greatestThreat{};
    ByTeam<bool> hasMerchant{};
    std::map<Squad, int> focusTargets;
};

}  // namespace Korvane::Battle
