// What becomes of a fleet whose provisions have run out.
#pragma once

#include "model/fwd.h"

namespace Korvane {

class WorldSim;

// The share of a crew that dies in a sea day, without any Medicine.
inline constexpr float StarvePerDay = 0.01f;

// A ship never loses her last man.
void Starvation(WorldSim& sim, Captain& captain, float seaDays);

}  // namespace Korvane
