// The ships that come with a title. They take no slot in a reserve, and go when the title goes.
#pragma once

#include "model/fwd.h"

namespace Korvane {

class WorldSim;

// Lays up the ship of the captain's present title in the capital's reserve.
void GrantRoyalShip(Captain& captain, const PortData& capital);

// Takes them from his reserves, his caravans and his fleet, all but his own flagship. Their
// captains go to the manor, and a caravan left without ships is wound up.
void RemoveRoyalShips(WorldSim& sim, Captain& captain);

}  // namespace Korvane
