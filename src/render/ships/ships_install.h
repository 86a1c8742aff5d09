// Starting the ships' models: one for every marker of the map, with its lamps and its wake.
#pragma once

namespace Korvane {

// Call it before the map's first frame.
void InstallShips();

}  // namespace Korvane
