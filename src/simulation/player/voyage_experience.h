// What a captain learns from a voyage, and from a port that he has never seen.
#pragma once

#include "model/fwd.h"

#include <optional>

namespace Korvane {

class WorldSim;

// For a voyage of that many map units.
void VoyageXp(const WorldSim& sim, Captain& captain, float distUnits);
// VoyageXp for a finished leg; but under RealVoyXp a human's tick counts what he really sailed.
void OnVoyage(const WorldSim& sim, Captain& captain, float distUnits);

// What a first visit is worth.
struct PortDiscovery {
    bool newRegion = false;
    int fame = 0;
    float navigationXp = 0;
};

// Enters the port and its region in the captain's record; none if he has been there before.
std::optional<PortDiscovery> ChartPort(const WorldSim& sim, Captain& captain, const PortData& port);
// Rewards a first visit, and counts it towards his commission.
void OnPortVisited(const WorldSim& sim, Captain& captain, const PortData& port);

}  // namespace Korvane
