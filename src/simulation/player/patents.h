// The privateer's patent: a crown's licence to attack one nation's fleets for a real week.
// Whether it still holds, and whom it covers, is in simulation/core/war.h.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

inline constexpr int PatentCost = 2500;
inline constexpr double PatentDays = 7;

int PatentPrice(const Captain& captain);
double PatentLeftHours(const WorldSim& sim, const Captain& captain);

// The patron is the nation in whose capital he lies.
[[nodiscard]] Refusal BuyPatent(WorldSim& sim, Captain& captain, std::string_view enemy);
[[nodiscard]] Refusal CancelPatent(WorldSim& sim, Captain& captain);

// An attack under the patent angers the target's nation and pleases the patron.
void PatentStrike(const WorldSim& sim, Captain& privateer, const Captain& target);

// Takes away a patent that has run out or been forfeited, and says so.
void ExpirePatent(const WorldSim& sim, Captain& captain);

}  // namespace Korvane
