#include "battle/host/doctrine_edge.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/host/player_orders.h"

namespace Korvane::Battle {
namespace {

// +1 when `a` beats `b` in a cycle where each entry beats the next.
int Beats(int a, int b, const std::array<int, 3>& cycle) {
    const auto place = [&](int choice) {
        return static_cast<int>(std::ranges::find(cycle, choice) - cycle.begin());
    };
    const int pa = place(a);
    const int pb = place(b);
    if (pa == 3 || pb == 3 || pa == pb) return 0;
    return (pa + 1) % 3 == pb ? 1 : -1;
}

}  // namespace

std::array<int, 3> Edge(const Doctrine& own, const Doctrine& foe) {
    using enum DoctrineStance;
    using enum DoctrineForm;
    using enum FireStyle;
    const auto code = [](auto value) { return static_cast<int>(value); };
    return {Beats(code(own.stance), code(foe.stance),
                  {code(Aggressive), code(Passive), code(Defensive)}),
            Beats(code(own.form), code(foe.form),
                  {code(Breakthrough), code(LineAhead), code(TurnTogether)}),
            Beats(code(own.fire), code(foe.fire), {code(Concentrate), code(Free), code(Focus)})};
}

Doctrine DoctrineOf(const MV2Fleet& fleet) {
    if (IsCommanded(fleet))
        return {fleet.docStance, fleet.docForm, static_cast<FireStyle>(fleet.docFire)};
    Doctrine seen;
    if (fleet.rng == FleetRange::Far) seen.stance = DoctrineStance::Passive;
    if (fleet.tac == Tactic::Press) seen.stance = DoctrineStance::Aggressive;
    if (fleet.tac == Tactic::Retreat) seen.stance = DoctrineStance::Retreat;
    if (fleet.form != Formation::FColumn) seen.form = DoctrineForm::TurnTogether;
    return seen;
}

const MV2Fleet& LeadingFleet(const BattleRun& run, int team) {
    for (const MV2Fleet& fleet : run.v2->fleets) {
        const bool leads = team == PlayerTeam ? IsCommanded(fleet) : fleet.team == team;
        if (leads && !fleet.ships.empty()) return fleet;
    }
    return run.v2->Fleet(team, 0);
}

std::array<int, 3> PlayersEdge(const BattleRun& run) {
    const MV2Fleet& own = LeadingFleet(run, PlayerTeam);
    if (!own.docOn) return {};
    return Edge(DoctrineOf(own), DoctrineOf(LeadingFleet(run, EnemyTeam)));
}

void Handicap(BattleRun& run) {
    const std::array<int, 3> edge = PlayersEdge(run);
    for (BMShip& ship : run.ships) {
        const int side = ship.team == PlayerTeam ? 1 : -1;
        const auto [stance, form, fire] = std::array{edge[0] * side, edge[1] * side, edge[2] * side};
        ship.knbRel = stance < 0 ? KnbRelPen : 1;
        ship.knbSpd = form < 0 ? KnbSpdPen : 1;
        ship.knbAcc = fire < 0 ? KnbAccPen : 1;
    }
}

}  // namespace Korvane::Battle
