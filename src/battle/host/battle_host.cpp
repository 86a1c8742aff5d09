/*
 * Carries one battle from deployment to its end. Order tries a line on a copy of a side's orders,
 * and PlanTurn applies what was kept when NextSegment begins the next turn. NextSegment then lets
 * the run call back into a SegmentWriter for each step and volley, settles whether the battle is
 * over, and returns the finished text. Orders, model and writer all work on the same `run`, so the
 * order of these steps matters.
 */
#include "battle/host/battle_host.h"

#include "battle/engine/damage/damage.h"
#include "battle/host/doctrine_edge.h"
#include "battle/host/ending.h"
#include "battle/host/segment_writer.h"
#include "core/parse.h"

namespace Korvane::Battle {

BattleHost::BattleHost(BattleSetup battleSetup)
    : setup(std::move(battleSetup)),
      run(setup.windFromDeg, setup.windStrength, setup.seed),
      model(setup.seed),
      orders{PlayerOrders{setup.doctrine}, PlayerOrders{setup.foeDoctrine}} {
    // The ships exist only after this, and shotSpent is sized by their number.
    Deploy(setup, run, model);
    shotSpent.resize(run.ships.size());
}

Refusal BattleHost::Order(std::string_view line, int team) {
    if (over) return "The battle is over";
    if (team != PlayerTeam && !setup.humanFoe) return "No one commands that side";
    // Take may throw partway and the stop may be refused, so the kept orders change only at the
    // end.
    PlayerOrders changed = orders[team];
    try {
        changed.Take(line, run, team);
    } catch (const ParseError& error) {
        return error.what();
    }
    // Only the player's side may let the other go.
    if (changed.stop && (team != PlayerTeam || !CanStop())) return "The enemy is still fighting";
    orders[team] = changed;
    return std::nullopt;
}

bool BattleHost::CanStop() const {
    return !over && EnemyIsFleeing(run);
}

bool BattleHost::EnemyFled() const {
    const ShipTally enemy = Tally(run, EnemyTeam);
    return enemy.alive == 0 && enemy.escaped > 0;
}

void BattleHost::LetEnemyGo() {
    for (BMShip& ship : run.ships)
        ship.gone |= ship.team == EnemyTeam && ship.Alive();
    run.ceaseFire = true;
}

void BattleHost::PlanTurn() {
    // The fleeing ships are marked gone before either side's orders and the model's plan are
    // worked out.
    if (orders[PlayerTeam].stop) LetEnemyGo();
    orders[PlayerTeam].Apply(run, PlayerTeam);
    if (setup.humanFoe) orders[EnemyTeam].Apply(run, EnemyTeam);
    model.PlanTurn();
    for (BMShip& ship : run.ships)
        ship.pressTac = model.FleetOf(ship).tac == Tactic::Press;
    Handicap(run, {true, setup.humanFoe});
}

std::string BattleHost::NextSegment() {
    PlanTurn();
    SegmentWriter writer(run, setup);
    // Both handlers hold the local writer by reference, so they must be disconnected before this
    // method returns.
    run.OnStep.Connect([&](const BattleRun&) {
        writer.AddFrame(run.time);
        run.ceaseFire |= OneSideIsOut(run);
    });
    run.OnVolley.Connect([&](const VolleyEv& volley) {
        writer.AddVolley(volley);
        shotSpent[volley.shooter][volley.chain ? AmmoKind::Chain : AmmoKind::Round] +=
            volley.report.shots;
    });
    run.RunTurn();
    run.OnStep.Disconnect();
    run.OnVolley.Disconnect();
    Diag(run, diagnostics);

    // Ships that get away must be counted out before the tests below ask whether a side is out.
    LetFugitivesLeave(run);
    const bool timeIsUp = run.turn >= setup.turnLimit;
    // A chase that time cuts short ends as if the player had called it off: he was offered that
    // end all along, and holding on for a catch must not turn it into a draw.
    if (timeIsUp && !OneSideIsOut(run) && CanStop()) LetEnemyGo();
    over = OneSideIsOut(run) || timeIsUp;
    if (over) {
        FlushFlight(run);
        writer.AddFrame(run.time + run.tuning.Step);
    }
    model.RefreshMan();
    // FoeSegment is refreshed only when a human commands the enemy, and the stop and escape flags
    // are left at their defaults for him.
    if (setup.humanFoe) foeSegment = writer.Finish(orders[EnemyTeam], {}, EnemyTeam);
    return writer.Finish(orders[PlayerTeam], {CanStop(), EnemyFled()});
}

}  // namespace Korvane::Battle
