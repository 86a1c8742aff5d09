// The computer admiral of the turn resolver.
#pragma once

#include "battle/resolver/order.h"

namespace Korvane::Battle {

class BattleSim;
struct BFleet;

namespace BattleAI {

// Weighs the fleet against its nearest enemy and decides whether to pay, yield, board, harass,
// run or trade broadsides. It draws nothing and changes nothing.
Order Auto(const BattleSim& sim, const BFleet& fleet);

}  // namespace BattleAI
}  // namespace Korvane::Battle
