// What lies over the view of a port while no window is open: its name, the exit and the medals.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

inline bool PiwColumns = true;  // medals stand down the sides; off, along the bottom
inline bool PortClockOn = true;

void DrawPortInWorld(const PortData& port);

}  // namespace Korvane::GameUI
