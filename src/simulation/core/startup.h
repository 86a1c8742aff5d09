// Filling a new world with its fleets, and starting a captain's career in it.
#pragma once

#include "model/refusal.h"

#include <string_view>

namespace Korvane {

struct Seat;
class WorldSim;
struct PortData;

// Spawns the traders, pirates and navies and lets the world tick. While prices wait for the lane
// network this is put off to the first tick that finds it ready. Set `online` and the counts first.
void Init(WorldSim& sim);

// Null for a nation that holds no capital.
const PortData* CapitalOf(const WorldSim& sim, std::string_view nation);

// Makes the seat's captain a subject of `nation` and docks him in `portId`, or in the nation's
// capital when it does not hold that port. A blank name is replaced by a suggested one.
[[nodiscard]] Refusal StartAs(WorldSim& sim, Seat& seat, std::string_view nation,
                              std::string_view portId = {}, std::string_view charName = {},
                              bool female = false);

}  // namespace Korvane
