// The experience and fame that trading and sailing earn.
#pragma once

#include "model/captain.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// For a deal worth `gold`.
void TradeXp(const WorldSim& sim, Captain& captain, int gold);
void SeaDayXp(const WorldSim& sim, Captain& captain, float seaDays);

// Adds fame, and tells a human why and whether it brought a new rank.
void AddFame(const WorldSim& sim, Captain& captain, FameKind kind, int amount,
             std::string_view why);

}  // namespace Korvane
