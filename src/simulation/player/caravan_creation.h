// Forming a caravan at a capital's palace, from the ships of its reserve.
#pragma once

#include "model/captain.h"
#include "model/refusal.h"

#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

// The working capital of a trade caravan.
int CaravanCost(int ships);
// The least budget: that, or for the other roles a month of full wages.
int CarMinGold(CaravanRole role, const std::vector<ShipPtr>& ships);

// From the manager's form. `gold` is the budget as typed, `ships` a list of "reserveIndex:class"
// and `captains` one of person ids, both with commas; "-" is the best captain to be had.
[[nodiscard]] Refusal CarCreate(WorldSim& sim, Captain& owner, int role, std::string_view gold,
                                std::string_view ships, std::string_view captains);

// A trade caravan of as many ready ships as the manor has captains for.
[[nodiscard]] Refusal LaunchCaravan(WorldSim& sim, Captain& owner);

}  // namespace Korvane
