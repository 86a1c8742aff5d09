// Pirate and navy fleets, with the ships of their home waters.
#pragma once

#include "model/fwd.h"

namespace Korvane {

class WorldSim;
struct PortData;

// Both add the fleet to the world, docked, and give null only when there are no ports.
CaptainPtr SpawnPirate(WorldSim& sim);
// Without a home it draws one, avoiding villages and Ottoman and Arab ports.
CaptainPtr SpawnNavy(WorldSim& sim, const PortData* home);

}  // namespace Korvane
