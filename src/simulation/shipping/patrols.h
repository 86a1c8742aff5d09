// Where warships sail. Pirates roam from port to port; navies patrol their nation's ports, or in
// times of unrest the troubled regions; a hunter makes for the port nearest to its quarry.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

// Plans the next leg of a pirate or navy fleet whose time in port is up.
void PlanPirate(WorldSim& sim, Captain& captain);

}  // namespace Korvane
