// Which doctrine has the edge over which. In each of its three parts every choice but the retreat
// beats one other and yields to the third:
//
//   stance      aggressive > passive > defensive > aggressive   (a retreat is even with all)
//   formation   breakthrough > line ahead > turning together > breakthrough
//   fire        concentrated > free > focused > concentrated
//
// The side at a disadvantage sails, reloads or aims a little worse in that part: formation costs
// speed, stance reload time and fire scatter. The edge counts only while the player's fleet
// follows its doctrine.
#pragma once

#include "battle/host/battle_setup.h"

#include <array>

namespace Korvane::Battle {

// The penalties, as factors.
constexpr double KnbSpdPen = 0.88;
constexpr double KnbRelPen = 1.15;
constexpr double KnbAccPen = 1.15;

// Which teams a human commands: the first always, the second in a battle between two.
using Humans = std::array<bool, 2>;
constexpr Humans OneHuman{true, false};

// Stance, formation and fire: 1 where `own` has the edge, -1 where `foe` has it, 0 where even.
std::array<int, 3> Edge(const Doctrine& own, const Doctrine& foe);

// The doctrine that a fleet shows: its own for a human's, what its orders look like for the
// computer's.
Doctrine DoctrineOf(const MV2Fleet& fleet, const Humans& humans);
// The first fleet of the team that has ships left and, when a human commands the team, that he
// commands; or else its main fleet.
const MV2Fleet& LeadingFleet(const BattleRun& run, int team, const Humans& humans);

// The edge of a human's leading fleet over the other side's. It rests, as his doctrine does, while
// he gives his fleets orders of their own.
std::array<int, 3> EdgeOf(const BattleRun& run, int team, const Humans& humans);

// Handicaps each ship of the side that an edge goes against.
void Handicap(BattleRun& run, const Humans& humans);

}  // namespace Korvane::Battle
