// Insurance, which costs a daily premium and makes a wreck cheaper to raise.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

namespace Korvane {

class WorldSim;

// Gold a game day, for the whole fleet.
float InsurancePerDay(const Captain& captain);
int RaiseCost(const Ship& wreck);

// Moves a ship on to the next level, and from the highest back to none. Only in port, so that no
// fleet takes its cover at sea on sighting an enemy.
[[nodiscard]] Refusal CycleInsurance(WorldSim& sim, Captain& captain, int shipIdx);
[[nodiscard]] Refusal RaiseWreck(WorldSim& sim, Captain& captain, int wreckIdx);

}  // namespace Korvane
