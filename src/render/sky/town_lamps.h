// The lamps of the towns on the map.
#pragma once

#include "render/sky/lamp.h"
#include "render/sky/water_reflections.h"

namespace Korvane::NightLights {

// Shows or hides the lamps that TownChild has hung.
void SwitchTownLamps(bool lit);
// Mirrors the strong ones. `modelScale` is in map units to a metre.
void ReflectTownLamps(float modelScale, WaterRefl::Set& water);
// A dot for each town that the player has seen and that is not built.
void FarTowns(const Camera& camera, GlowBatch& glows);

}  // namespace Korvane::NightLights
