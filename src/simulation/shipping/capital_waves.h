// The CapSpawn way of peopling the seas: neutral traders in every region at the start, and then a
// steady stream from each nation's capital, which after the first hundred its treasury pays for.
#pragma once

#include <string_view>

namespace Korvane {

class WorldSim;

inline int NeutralPerRegion = 30;
inline int CapWave = 100;  // traders that a capital sends out free of charge
inline int CapMax = 0;     // above 0, the most that it ever sends

void SpawnNeutrals(WorldSim& sim);

// Does nothing unless CapSpawn is on.
void TickCapSpawn(WorldSim& sim, double dayDt);

// How well a nation's ports are doing, from 0.4 with all of them in troubled waters to 1.
float NationDev(const WorldSim& sim, std::string_view culture);

}  // namespace Korvane
