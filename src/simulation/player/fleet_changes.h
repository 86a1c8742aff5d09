// What every change to a human's fleet has in common: whether a ship may join, and what becomes of
// the cargo, the sailors and the provisions when one is exchanged or leaves.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

inline constexpr std::string_view NoSuchShipMsg = "There is no such ship in your fleet.";
inline constexpr std::string_view NoGoldMsg = "Not enough gold.";
inline constexpr std::string_view NoDaysMsg = "Choose the number of days.";
inline constexpr std::string_view NoCaptainForShipMsg =
    "There is no free captain in the fleet for the new ship. Hire a captain at the tavern.";

// Why his Leadership cannot command one ship more.
[[nodiscard]] Refusal FleetLeadMsg(const Captain& captain);
// FleetLeadMsg; then, if a further ship would have no captain, fetches one from the manor or
// refuses with `noCaptain`.
[[nodiscard]] Refusal MakeRoomInFleet(const WorldSim& sim, Captain& captain,
                                      std::string_view noCaptain);

bool CargoFitsWithout(const Captain& captain, const Ship& leaving);
[[nodiscard]] Refusal CargoFitsAfterSwap(const Captain& captain, const Ship& leaving,
                                         const Ship& joining);
// Puts `joining` in the place of a fleet ship and gives it that ship's sailors. Returns the ship
// that left, without a crew.
ShipPtr SwapFleetShip(WorldSim& sim, Captain& captain, const PortData& port, int shipIdx,
                      ShipPtr joining);

// Hands out `crew` sailors: first to `into`, then to the fleet's other ships in order, each up to
// its berths. Those left over stay ashore as the port's free sailors.
void CrewMove(WorldSim& sim, Captain& captain, const PortData& port, Ship& into, int crew);

int FreeBerths(const Ship& ship);
// Both fill free berths and return the men left over. The fleet is filled in its order, but for
// the ship `except`.
int BoardShip(Ship& ship, int men);
int BoardFleet(Captain& captain, int men, const Ship* except = nullptr);

// Sells the provisions that the fleet can no longer stow, at half price. Returns the refund.
int ProvFit(Captain& captain);

}  // namespace Korvane
