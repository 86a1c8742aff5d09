/*
 * Samples the living ships of each team for range, length of line and place in it. Each call keeps
 * the ranks for the next, which uses them to tell where a lost ship had stood.
 */
#include "battle/engine/diagnostics.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double BandM = 200;

void SampleRange(const BattleRun& run, const BMShip& ship, SideDiagnostics& side) {
    const BMShip* enemy = run.Nearest(ship);
    if (!enemy) return;
    const double distance = Distance(ship.st, enemy->st);
    side.distSum += distance;
    ++side.distN;
    // 450 m falls in band 2, and everything from 600 m up goes into the last.
    ++side.band[Min(FloorToInt(distance / BandM), Count(side.band) - 1)];
}

void NoteFirstLoss(const BattleRun& run, SideDiagnostics& side) {
    for (const BMShip& ship : run.ships) {
        // Ranks hold only this side's ships that lived at the last sample, so no test of team is
        // needed.
        const double* rank = Find(side.lastRanks, ship.id);
        if (!side.firstLostRank && rank && !ship.Alive()) side.firstLostRank = *rank;
    }
}

void SampleSide(const BattleRun& run, int team, SideDiagnostics& side) {
    std::vector<const BMShip*> line;
    int ships = 0;
    Vec2d headings;
    for (const BMShip& ship : run.ships) {
        if (ship.team != team) continue;
        ++ships;
        if (!ship.Alive()) continue;
        line.push_back(&ship);
        headings += Ahead(ship.st.headingDeg);
    }
    // Ships heading every way at once have no van and no rear.
    if (Length(headings) < 1e-6) return;

    const auto lead = [along = headings / Length(headings)](const BMShip* ship) {
        return Dot(ship->st.Position(), along);
    };
    for (const BMShip* ship : line)
        SampleRange(run, *ship, side);
    std::ranges::stable_sort(line, std::greater(), lead);
    if (Count(line) > 1) {
        side.sprSum += lead(line.front()) - lead(line.back());
        ++side.sprN;
    }
    // Must run before the ranks are cleared, for a ship now dead is missing from the new ones.
    NoteFirstLoss(run, side);
    side.lastRanks.clear();
    if (ships < 2) return;
    // Three ships get 0, 0.5 and 1. The Max keeps a lone survivor from dividing by zero and gives
    // her 0.
    for (double place = 0; const BMShip* ship : line)
        side.lastRanks[ship->id] = place++ / Max(Count(line) - 1, 1);
}

}  // namespace

void Diag(const BattleRun& run, ByTeam<SideDiagnostics>& sides) {
    for (int team = 0; team < TeamCount; ++team)
        SampleSide(run, team, sides[team]);
}

}  // namespace Korvane::Battle
