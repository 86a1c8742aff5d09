// Ships built to order: dearer and slower than those that lie ready, but graded. A captain has at
// most one order at each yard. The days here are calendar days.
#pragma once

#include "model/refusal.h"
#include "model/ship.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

enum ClaimMode { ClaimIntoFleet, ClaimAndStoreOld, ClaimToReserve, ClaimAndSellOld };

// 0 for a village, 1 for a city, 2 for a capital.
int YardRank(const PortData& port);
// Both are for a known class.
int OrderCost(const PortData& yard, std::string_view cls);
int OrderDays(std::string_view cls);

// The key in `Captain::reserve` of the orders at a yard.
std::string OrderKey(std::string_view yardId);
const std::vector<ResEntry>& Orders(const Captain& captain, std::string_view yardId);
// Days until the ship is finished; -1 without an order.
double OrderLeft(const WorldSim& sim, Captain& captain, std::string_view yardId);

// `profile` is one letter of ShipGrade::Profiles.
[[nodiscard]] Refusal OrderShip(WorldSim& sim, Captain& captain, std::string_view cls,
                                std::string_view profile);
[[nodiscard]] Refusal ClaimOrder(WorldSim& sim, Captain& captain);
// `shipIdx` is the fleet's ship that makes way, in the modes that have one.
[[nodiscard]] Refusal ClaimOrderMode(WorldSim& sim, Captain& captain, int mode, int shipIdx);

}  // namespace Korvane
