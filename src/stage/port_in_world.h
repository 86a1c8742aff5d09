// The view of a port on the world map itself, while the fleet lies there.
#pragma once

#include "core/hook.h"

#include <optional>
#include <string>

namespace Korvane::PortInWorld {

inline bool Enabled = true;  // The harbour pilot drives only for this view.
// The developer's choice of the town built close up: -1 as the view has it, 0 none, 1 the docked
// town or else the one that god mode finds nearest, 2 the same with the clutter before every
// building.
inline int LodOverride = -1;
// The port nearest to where god mode's camera looks, none beyond its reach. Connected by god mode.
inline Hook<std::optional<std::string>()> NearestPortId;

}  // namespace Korvane::PortInWorld
