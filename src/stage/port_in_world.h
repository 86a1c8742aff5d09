// The view of a port on the world map itself, while the fleet lies there.
#pragma once

namespace Korvane::PortInWorld {

inline bool Enabled = true;  // The harbour pilot drives only for this view.

}  // namespace Korvane::PortInWorld
