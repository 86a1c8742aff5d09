// The camera while the fleet lies in port. It looks at the flagship, the town or one building, and
// flies from one to the next. `Enabled` and `Active` are in stage/.
#pragma once

#include "stage/port_elem.h"
#include "stage/port_harbor.h"
#include "stage/port_in_world.h"

namespace Korvane::PortInWorld {

enum class View { Ship, City, Building };

inline bool BuildingBadges = false;  // the port screen marks the buildings of the town
inline constexpr float Fov = 55;

// The building whose window the port screen is to open. The screen clears it.
inline PortElem PendingOpen = PortElem::None;

View Mode();
// The building of the building view.
PortElem Focus();
bool Flying();

void GoShip();
void GoCity();
// With `open`, the building becomes `PendingOpen` when the camera gets there.
void GoBuilding(PortElem building, bool open);

// Takes a place among the riders of the main camera.
void Install();
// Once a frame: works out `Active`, and starts at the ship in each new port.
void Tick();

}  // namespace Korvane::PortInWorld
