// The rules that the game leaves off are all part of the engine. Turned on together, they must
// still give a battle that runs, stays finite and replays exactly from its seed.
#include "battle/engine/damage/damage.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/host/battle_setup.h"
#include "battle/host/scenarios.h"

#include <gtest/gtest.h>

namespace Korvane::Battle {
namespace {

constexpr int ConvoyDefense = 1;
constexpr int GrandFleet = 5;

// Needs the ships already deployed, since it also sets orders ship by ship; before Deploy the loop
// would find none of them.
void TurnEverythingOn(BattleRun& run) {
    BattleTime& rules = run.tuning;
    rules.BattleSails = rules.AnchorOn = rules.AllyColl = true;
    rules.OarSeaPenalty = 0.5;
    rules.NearTgt = rules.PerceptOn = rules.RetargetAll = true;
    rules.TargetManeuverOnly = false;
    rules.HoldFire = rules.AimOn = rules.AimFirst = rules.Occlusion = true;
    rules.Stamina = rules.StamKind = rules.StamGun = rules.LineAI = true;
    rules.RngCycle = 2;
    rules.AimSternPos = 0.5;
    rules.StamAcc = rules.HeelReloadK = rules.OarSeaScatter = 0.5;
    rules.StaminaLo = 0.1;
    rules.SpdOwn = rules.SpdTgt = 0.3;
    rules.SectCritCal = true;
    rules.ballistics.damage = {true, true, true, true};
    rules.MorOn = rules.MorFocus = true;
    rules.MorRegen = 1;
    rules.MorStateP = 0.5;
    constexpr FireMode modes[] = {FireMode::AtWill, FireMode::Salvo, FireMode::Ranging};
    // The index grows on the loop's last line, so the lines before it share one value. Ship 6, for
    // example, fires at will, holds her side, dashes under oars and is the first that wants to
    // anchor.
    for (int index = 0; BMShip & ship : run.ships) {
        ship.fireMode = modes[index % 3];
        ship.holdSide = ship.nearTgt = index % 2 == 0;
        ship.oarDash = index % 3 == 0;
        ship.wantAnchor = index++ % 7 == 6;
    }
}

// Without the manoeuvre model each ship is steered at, and fires on, her nearest enemy.
void TakeThePlainHelm(BattleRun& run) {
    // Has to follow Deploy, which is handed both the run and the model.
    run.v2 = nullptr;
    run.tuning.Coll = run.tuning.CollAvoid = true;
    run.tuning.SectorFire = false;
}

// Fights one battle from nothing and returns its end as plain numbers, so that two fights can be
// compared whole. The volley count comes first, where the test reads it with front().
std::vector<double> Fight(int scenario, bool modelSteers) {
    const BattleSetup setup = MakeScenario(scenario, 3)->setup;
    BattleRun run(setup.windFromDeg, setup.windStrength, setup.seed);
    // Takes the same seed as the run, so chance in the model repeats too, and lives until the last
    // turn is done.
    ManeuverV2 model(setup.seed);
    Deploy(setup, run, model);
    TurnEverythingOn(run);
    if (!modelSteers) TakeThePlainHelm(run);
    // Twelve turns at most, fewer if either side has no ship left.
    for (int turn = 0; turn < 12 && run.AliveCount(0) > 0 && run.AliveCount(1) > 0; ++turn) {
        for (BMShip& ship : run.ships) {
            const BMShip* enemy = run.Nearest(ship);
            // Chosen again before each turn, as ships move and sink; with no enemy left the old
            // target stays.
            if (!modelSteers && enemy) ship.target = enemy->id;
        }
        run.RunTurn();
    }
    // Comes before the figures are read, so whatever it still changes in the run is counted in
    // them.
    FlushFlight(run);

    std::vector<double> figures{static_cast<double>(run.tuning.VolleyCount)};
    for (const BMShip& ship : run.ships) {
        figures.insert(figures.end(), {ship.st.x, ship.st.y, ship.st.headingDeg, ship.structure,
                                       ship.crew, ship.rigging, ship.mor, ship.stam,
                                       static_cast<double>(ship.geo.MastMask())});
    }
    return figures;
}

TEST(EveryRule, GivesABattleThatReplaysFromItsSeed) {
    for (const int scenario : {ConvoyDefense, GrandFleet}) {
        for (const bool modelSteers : {true, false}) {
            SCOPED_TRACE(testing::Message() << scenario << (modelSteers ? " model" : " plain"));
            const std::vector<double> figures = Fight(scenario, modelSteers);
            EXPECT_GT(figures.front(), 0) << "no volley was fired";
            EXPECT_TRUE(std::ranges::all_of(figures, [](double x) { return std::isfinite(x); }));
            // The comparison is exact, without tolerance: one differing bit of chance or order in
            // twelve turns shows up here.
            EXPECT_EQ(Fight(scenario, modelSteers), figures);
        }
    }
}

}  // namespace
}  // namespace Korvane::Battle
