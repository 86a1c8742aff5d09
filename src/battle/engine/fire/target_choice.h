// Which enemy a ship's guns engage, in one step of a run. Ties go to the ship added first.
#pragma once

#include "battle/engine/fire/line_of_fire.h"
#include "battle/engine/fire/target_scores.h"

namespace Korvane::Battle {

class TargetChoice {
public:
    explicit TargetChoice(BattleRun& battle) : run(battle) {}

    // Her main target: the ordered one, unless her orders put another before it.
    BMShip& PickPri(const BMShip& ship, BMShip& ordered) const;

    // The nearest enemy that her guns bear on, or null.
    BMShip* NearestInReach(const BMShip& ship, bool skipSmoked) const;

    // For the `ready` guns of one battery; null when they can fire at no one. The first keeps to
    // the main target if there is one, and the second goes by score.
    BMShip* PickSector(const BMShip& ship, const Battery& battery, const Guns& ready,
                       BMShip* primary) const;
    BMShip* PickSectorV2(const BMShip& ship, const Battery& battery, const Guns& ready);

private:
    struct Candidate {
        BMShip* enemy;
        double score;
    };

    std::vector<BMShip*> InReach(const BMShip& ship, const Guns& ready) const;
    BMShip* SecBest(const BMShip& ship, std::vector<Candidate> candidates, bool skipSmoked) const;

    BattleRun& run;
    std::optional<TargetScores> scores;  // Made when first needed.
};

}  // namespace Korvane::Battle
