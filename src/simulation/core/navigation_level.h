// A captain's navigation as a level from 0 to 5, which sets how far from home a trader ventures.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

// When 0 or more, the navigation points of every captain without an entry in `sim.botNav`.
inline float NavFixed = -1;

float NavPts(const WorldSim& sim, const Captain& captain);
int NavLevel(float points);
int NavOf(const WorldSim& sim, const Captain& captain);

}  // namespace Korvane
