// Where a caravan that does not trade sails next, and what any caravan does on arrival. Privateers
// and naval caravans patrol their nation's ports; explorers push outward from home.
#pragma once

#include "model/fwd.h"

namespace Korvane {

class WorldSim;

// Below this percentage of its stake such a caravan goes home to wait for a deposit.
inline float CarLowGoldPct = 10;
// The crown's percentage of a privateer's surplus, while there is no profit wallet.
inline float CarPrivCrownPct = 30;

// Whether it is too battered, too laden or too short of provisions to go on.
bool CarNeedsHome(const Captain& caravan);
// Null to stay in port, and always for a trade caravan, which plans like any trader.
const PortData* CarRoleDecide(WorldSim& sim, Captain& caravan, const PortData& here);

// Counts the voyage, pays the owner, charts the port and, at home, carries out the waiting orders.
void CarReachPort(WorldSim& sim, Captain& caravan, const PortData& port);

}  // namespace Korvane
