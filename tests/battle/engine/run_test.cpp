/*
 * Checks how a turn is cut into steps, when the shared random counter is advanced and when a lost
 * target is dropped. OnStep handlers count the steps or change the battle in mid-turn, and
 * run.seedCtr is compared before and after. A change in the number of draws would alter what every
 * later draw returns.
 */
#include "plain_run.h"

namespace Korvane::Battle {
namespace {

using Turns = PlainRun;

TEST_F(Turns, ATurnIsCutIntoWholeStepsRoundedToEven) {
    // Halves go to the even neighbour: 2.5 gives 2 steps, 3.5 gives 4, and 0.5 gives none.
    const std::pair<double, int> cases[] = {{30, 30}, {2.5, 2}, {3.5, 4}, {0.5, 0}};
    for (const auto& [seconds, steps] : cases) {
        BattleRun empty(0, 0.6, 1);
        empty.tuning.TurnSeconds = seconds;
        int stepped = 0;
        empty.OnStep.Connect([&](const BattleRun&) { ++stepped; });
        empty.RunTurn();
        EXPECT_EQ(stepped, steps) << seconds;
        EXPECT_EQ(empty.time, steps) << seconds;
    }
}

// The order of the draws is part of the battle, so none may be spent where there is no choice.
TEST_F(Turns, TheFiringOrderIsDrawnOnlyWhenThereIsOneToDraw) {
    Add(0, {});
    const std::uint64_t before = run.seedCtr.state;
    RunFor(5);
    EXPECT_EQ(run.seedCtr.state, before) << "a lone ship";
    Add(0, {0, 500});
    tuning.ShuffleOrder = false;
    RunFor(5);
    EXPECT_EQ(run.seedCtr.state, before) << "no shuffle";
    tuning.ShuffleOrder = true;
    RunFor(5);
    // A second generator started from the saved state is advanced five times, once for each of the
    // 5 s, and must end in the same state.
    Lcg expected{before};
    for (int step = 0; step < 5; ++step)
        expected.Next();
    EXPECT_EQ(run.seedCtr.state, expected.state) << "one draw a step for two ships";
}

TEST_F(Turns, ATargetLostInATurnIsForgottenWhenTheNextBegins) {
    BMShip& ship = Add(0, {});
    BMShip& enemy = Add(1, {0, 2000});
    ship.target = enemy.id;
    run.OnStep.Connect([&](const BattleRun& stepped) {
        // She is lost at second 3 of 10, yet the target stays set until the next RunTurn.
        if (stepped.time >= 3) enemy.structure = 0;
    });
    RunFor(10);
    EXPECT_EQ(ship.target, enemy.id);
    RunFor(1);
    EXPECT_EQ(ship.target, NoShip);
}

}  // namespace
}  // namespace Korvane::Battle
