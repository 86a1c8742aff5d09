// What a trader or a caravan does when its time in port is up: sell, choose, buy and sail.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

// Leaves the fleet sailing, waiting for its route, or in port for a while longer.
void PlanVoyage(WorldSim& sim, Captain& trader);

}  // namespace Korvane
