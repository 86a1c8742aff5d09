// The offers on a port's notice boards. A board is made when it is first asked for in a port and
// keeps its offers, less those taken, until it is asked for in another port.
#pragma once

#include "model/quest_records.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;
struct Seat;

namespace Quests {

// Makes the seat's board hold the offers of the port, which must be the one he lies in.
[[nodiscard]] Refusal Ask(WorldSim& sim, Seat& seat, QBoard board, std::string_view portId);

}  // namespace Quests
}  // namespace Korvane
