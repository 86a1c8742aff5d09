// Choosing the autopilot's destination: first a region, then one of its ports.
#pragma once

namespace Korvane::GameUI {

void DrawApRegions();
// Those of `region`, nearest first.
void DrawApPorts();

}  // namespace Korvane::GameUI
