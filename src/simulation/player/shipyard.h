// Buying the ships that lie ready at a yard, and selling one's own.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

// The class ids that the port builds at its present level; none where it has no yard.
const std::vector<std::string>& YardList(WorldSim& sim, const PortData& port);
// Why the class cannot be had here. Ask this before looking up a class id from the wire.
[[nodiscard]] Refusal YardLacks(WorldSim& sim, const PortData& port, std::string_view cls);
// As `Here`, but a port whose yard lacks the class is refused too.
const PortData* HereAtYardOf(WorldSim& sim, const Captain& captain, std::string_view cls,
                             Refusal& refusal);

// 0 for an unknown class.
int ShipPrice(std::string_view cls);
// From half the class's price for a sound hull down to a fifth.
int ShipSellPrice(const Ship& ship);
// A new ship with a random name and no crew.
ShipPtr LaunchShip(WorldSim& sim, std::string_view cls);

// A captain fetched from the manor for the new ship stays with the fleet even if the gold is short.
[[nodiscard]] Refusal BuyShip(WorldSim& sim, Captain& captain, std::string_view cls);
[[nodiscard]] Refusal SellShip(WorldSim& sim, Captain& captain, int shipIdx);

}  // namespace Korvane
