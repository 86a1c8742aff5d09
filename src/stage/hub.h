// The Hub, the full-screen menu that is drawn over the game screen.
#pragma once

namespace Korvane::Hub {

inline bool Open = false;

}  // namespace Korvane::Hub
