// What captains are told about the security of the waters they sail in.
#pragma once

#include "core/vector.h"
#include "simulation/core/zones.h"

#include <string>

namespace Korvane {

class WorldSim;

// A sentence on the waters at `pos`.
std::string ZoneText(const WorldSim& sim, Vec2 pos);

// Warns each human who has sailed into a troubled region since the last call.
void WatchPlayerRegion(WorldSim& sim);

// Reprices the world where prices follow security, and tells the humans in that region.
void OnZoneChange(WorldSim& sim, const std::string& region, ZoneState from, ZoneState to);

}  // namespace Korvane
