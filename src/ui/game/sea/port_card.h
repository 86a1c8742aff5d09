// The card of a port that was tapped at sea or on the world map, with the ways to get there.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawInfo(const PortData& port);

}  // namespace Korvane::GameUI
