// The screens of a live battle, drawn over its film in the GUI pass: call for every event.
#pragma once

namespace Korvane::Battle::Director {

inline constexpr int SessionDepth = -2000;  // over the battle's HUD and compass

void DrawSessionScreens();

}  // namespace Korvane::Battle::Director
