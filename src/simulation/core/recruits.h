// The captains and officers who wait for hire in a port's tavern.
#pragma once

namespace Korvane {

class WorldSim;
struct PortState;

// Replaces the tavern's recruits with new ones.
void FillRecruits(WorldSim& sim, PortState& state);

}  // namespace Korvane
