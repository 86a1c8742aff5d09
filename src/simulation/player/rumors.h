// Standing the tavern a round, and what its patrons then tell: of ports, of gossip, and of
// merchants who need goods delivered.
#pragma once

#include "model/fwd.h"
#include "model/quest_records.h"
#include "model/refusal.h"

#include <vector>

namespace Korvane {

class WorldSim;

inline constexpr int MaxRumors = 12;
inline constexpr int MaxDeliveries = 5;

int TreatCost(const PortData& port);
bool TreatedToday(WorldSim& sim, const Captain& captain, const PortData& port);

// The new rumours go to the front of the captain's list. TreatAll also appends them to `heard`.
[[nodiscard]] Refusal TreatAll(WorldSim& sim, Captain& captain, std::vector<Rumor>& heard);
[[nodiscard]] Refusal Treat(WorldSim& sim, Captain& captain);

// Takes on the delivery that one of his rumours offers.
[[nodiscard]] Refusal AcceptQuest(WorldSim& sim, Captain& captain, int rumorIdx);
// On arrival: drops the deliveries that are overdue, and completes those for this port.
void CheckQuests(WorldSim& sim, Captain& captain);

}  // namespace Korvane
