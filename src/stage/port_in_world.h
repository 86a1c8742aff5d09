// The view of a port on the world map itself, while the fleet lies there.
#pragma once

namespace Korvane::PortInWorld {

inline bool Enabled = true;  // The harbour pilot drives only for this view.
// The developer's choice of the town built close up: -1 as the view has it, 0 none, 1 the docked
// town or else the one nearest the camera, 2 the same with the clutter before every building.
inline int LodOverride = -1;

}  // namespace Korvane::PortInWorld
