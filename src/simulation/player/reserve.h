// The ships that a human keeps laid up in the capitals. The operations work on the reserve of the
// capital in which he lies. Some also name the class that he saw at an index, which guards against
// a list that has changed under his screen.
#pragma once

#include "model/refusal.h"
#include "model/ship.h"

#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;

inline constexpr std::string_view ReserveChangedMsg = "The reserve has changed. Open it again.";
inline constexpr std::string_view NoReadyShipsMsg = "There are no ready ships in the reserve.";

// The list under a port's id. `Reserve` makes it when it is missing, which moves the captain's
// other lists; to look without changing anything use `ReserveAt`.
std::vector<ResEntry>& Reserve(Captain& captain, std::string_view key);
const std::vector<ResEntry>& ReserveAt(const Captain& captain, std::string_view key);

bool IsReady(const WorldSim& sim, const ResEntry& entry);
int ReserveReady(const WorldSim& sim, const Captain& captain, std::string_view key);
// -1 when no ship is ready.
int FirstReady(const WorldSim& sim, const Captain& captain, std::string_view key);
// Slots taken; the crown's ships need none.
int ReserveUsed(const Captain& captain, std::string_view key);
bool ReserveFull(const Captain& captain, std::string_view key);
// Whether any ship is laid up or on order anywhere.
bool ReserveAny(const Captain& captain);
bool ReserveHolds(const Captain& captain, std::string_view key, int index, std::string_view cls);

// The ship can be taken out again from game day `arrive`.
void LayUp(Captain& captain, std::string_view key, ShipPtr ship, double arrive = 0);
// `index` must be valid.
ResEntry TakeFromReserve(Captain& captain, std::string_view key, int index);

// Lays up the last ship of the fleet.
[[nodiscard]] Refusal FleetToReserve(WorldSim& sim, Captain& captain);
// Takes out the first ship that is ready.
[[nodiscard]] Refusal ReserveToFleet(WorldSim& sim, Captain& captain);
[[nodiscard]] Refusal ReserveToFleetAt(WorldSim& sim, Captain& captain, int index,
                                       std::string_view cls);
[[nodiscard]] Refusal ReserveSwapAt(WorldSim& sim, Captain& captain, int index, int shipIdx,
                                    std::string_view cls);
[[nodiscard]] Refusal SellReserveShip(WorldSim& sim, Captain& captain, int index);

}  // namespace Korvane
