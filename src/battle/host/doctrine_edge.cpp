/*
 * Compares the two sides' doctrines part by part and turns a lost comparison into penalty factors
 * on the ships. Handicap asks EdgeOf about both teams; EdgeOf finds each side's leading fleet,
 * reads the doctrine that it shows and passes the pair to Edge, which runs the three cycles.
 * Handicap writes the factors afresh at each call, so they do not pile up.
 */
#include "battle/host/doctrine_edge.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/maneuver.h"
#include "battle/host/player_orders.h"

namespace Korvane::Battle {
namespace {

// +1 when `a` beats `b` in a cycle where each entry beats the next.
int Beats(int a, int b, const std::array<int, 3>& cycle) {
    // A choice that is missing from the cycle gets place 3, one past the end, which is how a
    // retreat comes out even.
    const auto place = [&](int choice) {
        return static_cast<int>(std::ranges::find(cycle, choice) - cycle.begin());
    };
    const int pa = place(a);
    const int pb = place(b);
    if (pa == 3 || pb == 3 || pa == pb) return 0;
    // Passive (1) against defensive (2) gives 2 == 2, so 1. Defensive (2) wraps round to beat
    // aggressive (0), and aggressive against defensive gives 1 against 2, so -1.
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

// A fleet under the computer admiral has no doctrine, so this is the one that it seems to follow.
Doctrine DoctrineOf(const MV2Fleet& fleet, const Humans& humans) {
    if (humans[fleet.team] && IsCommanded(fleet, fleet.team))
        return {fleet.docStance, fleet.docForm, static_cast<FireStyle>(fleet.docFire)};
    Doctrine seen;
    // The order matters, as a later stance replaces an earlier one: a fleet that retreats at far
    // range shows a retreat.
    if (fleet.rng == FleetRange::Far) seen.stance = DoctrineStance::Passive;
    if (fleet.tac == Tactic::Press) seen.stance = DoctrineStance::Aggressive;
    if (fleet.tac == Tactic::Retreat) seen.stance = DoctrineStance::Retreat;
    if (fleet.form != Formation::FColumn) seen.form = DoctrineForm::TurnTogether;
    return seen;
}

const MV2Fleet& LeadingFleet(const BattleRun& run, int team, const Humans& humans) {
    for (const MV2Fleet& fleet : run.v2->fleets) {
        const bool leads = humans[team] ? IsCommanded(fleet, team) : fleet.team == team;
        if (leads && !fleet.ships.empty()) return fleet;
    }
    return run.v2->Fleet(team, 0);
}

std::array<int, 3> EdgeOf(const BattleRun& run, int team, const Humans& humans) {
    const MV2Fleet& own = LeadingFleet(run, team, humans);
    if (!humans[team] || !own.docOn) return {};
    const MV2Fleet& foe = LeadingFleet(run, 1 - team, humans);
    return Edge(DoctrineOf(own, humans), DoctrineOf(foe, humans));
}

void Handicap(BattleRun& run, const Humans& humans) {
    const std::array<std::array<int, 3>, 2> edges{EdgeOf(run, PlayerTeam, humans),
                                                  EdgeOf(run, EnemyTeam, humans)};
    // A side is at a disadvantage where its own edge is lost, or the other side's is won.
    const auto lacks = [&](int team, int part) {
        // Both edges are needed, because EdgeOf gives only zeros for a team without a human. The
        // computer's ships are then handicapped through the player's wins alone.
        return edges[team][part] < 0 || edges[1 - team][part] > 0;
    };
    for (BMShip& ship : run.ships) {
        const int team = ship.team == PlayerTeam ? PlayerTeam : EnemyTeam;
        ship.knbRel = lacks(team, 0) ? KnbRelPen : 1;
        ship.knbSpd = lacks(team, 1) ? KnbSpdPen : 1;
        ship.knbAcc = lacks(team, 2) ? KnbAccPen : 1;
    }
}

}  // namespace Korvane::Battle
