// The offers on a port's notice boards. A board gives the same offers all through a game day, less
// those that the captain has already taken.
#pragma once

#include "model/quest_records.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;
struct Seat;

namespace Quests {

// Brings the seat's board up to date for the port, which must be the one he lies in.
[[nodiscard]] Refusal Ask(WorldSim& sim, Seat& seat, QBoard board, std::string_view portId);

// Brings up to date every board that he has asked for in the port he lies in.
void RefreshBoards(WorldSim& sim, Seat& seat);

}  // namespace Quests
}  // namespace Korvane
