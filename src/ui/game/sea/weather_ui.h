// The question that a storm puts to the captain, and the tint of night for when no sky is drawn.
#pragma once

namespace Korvane::GameUI {

inline float OverlayNow = 0;  // how dark the tint is, 0 to 1

// Once a frame. Asks, once for each storm, whether to heave to.
void WeatherTick();

void DrawNight();

}  // namespace Korvane::GameUI
