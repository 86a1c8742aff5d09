// Sending a ship from a yard to the reserve of the nearest capital.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// Game days; 0 from the capital itself.
double FreightDays(const WorldSim& sim, const PortData& port);
// A new ship of a known class with its freight.
int FreightCost(std::string_view cls);
// The freight alone, for a ship of the fleet; 0 from the capital itself.
int ReplaceStoreFreight(const WorldSim& sim, const PortData& port, const Ship& old);

// Why that reserve cannot take one more ship.
[[nodiscard]] Refusal FreightBlock(const WorldSim& sim, const Captain& captain,
                                   const PortData& port, bool royal);
// FreightBlock must have passed.
void SendByFreight(const WorldSim& sim, Captain& captain, const PortData& port, ShipPtr ship);

// Buys a ship straight into that reserve, and tells him in a notice when it will be there: an
// answer with a sentence in it reaches a client as a refusal.
[[nodiscard]] Refusal BuyShipToReserve(WorldSim& sim, Captain& captain, std::string_view cls);

}  // namespace Korvane
