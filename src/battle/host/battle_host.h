// Runs one battle from its set-up to its end: takes the player's orders, fights a turn at a time,
// and gives each turn as a segment of the recording.
//
// Hosts share nothing that changes, so any number can run at once; each must be used by one thread
// at a time. The same set-up, with the same orders before the same turns, gives the same bytes.
#pragma once

#include "battle/engine/battle_run.h"
#include "battle/engine/diagnostics.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/host/player_orders.h"
#include "model/refusal.h"

namespace Korvane::Battle {

class BattleHost {
public:
    // Each side needs a fleet. Throws as Deploy does.
    explicit BattleHost(BattleSetup battleSetup);

    // A "bc_cmd" line of the human who commands `team`, which acts from the next turn. A refusal
    // changes nothing.
    [[nodiscard]] Refusal Order(std::string_view line, int team = PlayerTeam);

    // Fights the next turn, and gives it as the player sees it. The battle must not be over.
    std::string NextSegment();
    // The same turn as the human of the enemy's side sees it, in a battle that has one.
    const std::string& FoeSegment() const { return foeSegment; }
    // Over when one side is out, or when the turns run out; a chase that they cut short lets the
    // enemy go, as the stop order would have.
    bool Over() const { return over; }

    // The enemy is running, and the player may let him go.
    bool CanStop() const;
    bool EnemyFled() const;

    const BattleSetup& Setup() const { return setup; }
    const BattleRun& Run() const { return run; }
    const ByAmmo<int>& ShotSpent(int shipId) const { return shotSpent[shipId]; }
    // Gathered after every turn: how far off and how strung out each side fought.
    const ByTeam<SideDiagnostics>& Diagnostics() const { return diagnostics; }

private:
    void PlanTurn();
    void LetEnemyGo();

    BattleSetup setup;
    BattleRun run;
    ManeuverV2 model;
    std::array<PlayerOrders, 2> orders;  // by team
    std::vector<ByAmmo<int>> shotSpent;
    ByTeam<SideDiagnostics> diagnostics;
    std::string foeSegment;
    bool over = false;
};

}  // namespace Korvane::Battle
