// The world map's window: the chart with the known ports, the route, the weather and the fleet.
// What it shows of the world is kept by world_view.h.
#pragma once

namespace Korvane::GameUI {

void DrawWorld();

}  // namespace Korvane::GameUI
