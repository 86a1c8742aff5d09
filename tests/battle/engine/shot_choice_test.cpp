/*
 * Checks when UseChain picks chain shot over round shot. Two galleons start at the same place, and
 * each case moves the enemy out to a share of the ship's own gun range before asking. The first
 * test switches the captain's skill off to show the bare rules, and the second fixes a case that
 * favours chain and varies only skill and time.
 */
#include "battle/engine/fire/shot_choice.h"
#include "battle/engine/formulas.h"
#include "plain_run.h"

namespace Korvane::Battle {
namespace {

class ShotChoice : public PlainRun {
protected:
    BMShip& ship = Add(0, {});
    BMShip& enemy = Add(1, {});
};

TEST_F(ShotChoice, ChainIsForADistantRiggedEnemyWhoIsNotClosing) {
    tuning.ChainSkillOn = false;
    // By rule, chain needs distance (0.55 of the range is too near, 0.65 is enough), an enemy who
    // is not closing and enough rigging to cut. ChainInRange looks at distance alone: it accepts
    // 0.1 of the rigging but not 0.75 of the range.
    const struct {
        AmmoPolicy policy;
        double rangeShare;
        double closeRate;
        float rig;
        bool chain;
    } cases[] = {
        {AmmoPolicy::RoundOnly, 0.65, 0, 1, false},
        {AmmoPolicy::ChainInRange, 0.65, 0, 0.1f, true},
        {AmmoPolicy::ChainInRange, 0.75, 0, 1, false},
        {AmmoPolicy::ChainByRule, 0.55, 0, 1, false},
        {AmmoPolicy::ChainByRule, 0.65, 0, 1, true},
        {AmmoPolicy::ChainByRule, 0.65, 1, 1, false},
        {AmmoPolicy::ChainByRule, 0.65, 0, 0.2f, false},
    };
    for (const auto& [policy, rangeShare, closeRate, rig, chain] : cases) {
        ship.ammoPolicy = policy;
        enemy.st.x = rangeShare * ship.gunRangeM;
        enemy.rigging = rig * enemy.rigMax;
        EXPECT_EQ(UseChain(ship, enemy, closeRate, 0), chain)
            << static_cast<int>(policy) << " at " << rangeShare << ", closing " << closeRate;
    }
}

TEST_F(ShotChoice, BySkillTheCaptainThinksOfChainForTwentySecondsAtATime) {
    tuning.StrengthOn = false;
    ship.ammoPolicy = AmmoPolicy::ChainByRule;
    enemy.st.x = 0.65 * ship.gunRangeM;
    const auto windowsWithChain = [&](double skill) {
        ship.skill = skill;
        int windows = 0;
        // One moment is taken from each window of 20 s: 5, 25, 45 and so on.
        for (int window = 0; window < 50; ++window)
            windows += UseChain(ship, enemy, 0, 20.0 * window + 5);
        return windows;
    };
    EXPECT_EQ(windowsWithChain(MasterSkill), 50);
    EXPECT_LE(windowsWithChain(0), 10);
    // Both 5 and 19 fall in the first window, so the choice must not flicker between them.
    EXPECT_EQ(UseChain(ship, enemy, 0, 5), UseChain(ship, enemy, 0, 19));
}

}  // namespace
}  // namespace Korvane::Battle
