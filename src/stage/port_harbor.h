// The harbour scene, which takes over from the world view while the fleet lies in port.
#pragma once

namespace Korvane::PortHarbor {

inline bool Active = false;    // Entering, lying in or leaving a harbour.
inline bool Covering = false;  // The scene covers the world view.

}  // namespace Korvane::PortHarbor
