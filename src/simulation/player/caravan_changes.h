// The changes that can be made to a caravan in its home port, whether ordered there or queued.
// Those that can fail answer with a short reason in lower case, and then change nothing.
#pragma once

#include "model/captain.h"
#include "model/refusal.h"

#include <optional>
#include <string_view>

namespace Korvane {

class WorldSim;

// Why the flagship may not leave: the next captain could not command the rest.
[[nodiscard]] Refusal CarRemoveFlagCheck(const Captain& caravan, int shipIdx);

// Takes a ship off the list and returns her; her captain goes to the manor.
ShipPtr CarDropShip(Captain& owner, Captain& caravan, int shipIdx);
// The same, and she goes to the home reserve with her share of the provisions.
void CarReturnShip(Captain& owner, Captain& caravan, int shipIdx);
// Sends an incoming ship back to the home reserve, and her captain to the manor.
void CarUnqueueShip(Captain& owner, Captain& caravan, int incomingIdx);
// The same for all of them, and the queue is emptied.
void CarDropEverythingPending(Captain& owner, Captain& caravan);

// Drops the queued orders of a kind; with a name, only those for that ship.
void CarDropOps(Captain& caravan, CarOp::Kind kind,
                std::optional<std::string_view> shipName = std::nullopt);

[[nodiscard]] Refusal CarDoRemove(Captain& owner, Captain& caravan, std::string_view shipName);
[[nodiscard]] Refusal CarDoFlagship(Captain& caravan, std::string_view shipName);
// Gives the named ship to a captain who waits at the manor.
[[nodiscard]] Refusal CarDoPromisedCaptain(Captain& owner, Captain& caravan,
                                           std::string_view shipName, std::string_view personId);
void CarDoSetCaptain(Captain& owner, Captain& caravan, int shipIdx, PersonPtr person);
void CarDoRole(WorldSim& sim, Captain& caravan, CaravanRole role);

// How much of a deposit, or of a withdrawal (negative), the limits of the budget allow.
int CarGoldAllowed(const Captain& caravan, int amount);
[[nodiscard]] Refusal CarDoGold(Captain& owner, Captain& caravan, int amount);

// Sells the cargo if it lies in port, gives everything back to the owner, and queues the caravan
// for removal from the world.
void CarDisband(WorldSim& sim, Captain& owner, Captain& caravan);

}  // namespace Korvane
