// The HUD's top panel: the days at sea, the provisions left, and how good the link is.
#pragma once

namespace Korvane::GameUI {

inline bool O45LatencyAll = true;   // the latency shows on deck too, and opens the network panel
inline bool O45OnlineBadge = true;  // with the number of players online
inline bool LatSplit = true;        // the network's and the server's share have a colour each
inline float LatDp = 12;            // the size of those two

void DrawClock();

}  // namespace Korvane::GameUI
