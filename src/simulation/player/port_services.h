// What a fleet and its captain buy in port: repairs, provisions, shot, gear and clothes.
// RepairCost and SupplyCost are in simulation/shipping/voyage_costs.h.
#pragma once

#include "model/dress.h"
#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// A human who buys provisions has his shot refilled too, if he can pay for it.
inline bool AmmoWithSupplies = true;

[[nodiscard]] Refusal Repair(WorldSim& sim, Captain& captain);

// Gold to fill every shot locker.
int AmmoCost(const Captain& captain);
[[nodiscard]] Refusal RefillAmmo(WorldSim& sim, Captain& captain);

// Buys as many of `days` as stores and purse allow. The shot stays bought even when the provisions
// are refused.
[[nodiscard]] Refusal Resupply(WorldSim& sim, Captain& captain, float days);

[[nodiscard]] Refusal BuyItem(WorldSim& sim, Captain& captain, std::string_view itemId);
// Changes clothes, in port or at sea.
[[nodiscard]] Refusal Equip(WorldSim& sim, Captain& captain, Dress dress);

}  // namespace Korvane
