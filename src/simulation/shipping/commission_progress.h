// The end of a crown commission, which trading, exploring and fighting can each bring about.
#pragma once

#include <string_view>

namespace Korvane {

inline constexpr std::string_view CommissionDoneMsg =
    "Crown commission completed! Return to the palace for the rank.";

class WorldSim;
struct Captain;

// If the captain has done all that his commission asks, he earns its permit and is told so.
void QuestDone(const WorldSim& sim, Captain& captain);

// Counts a beaten pirate towards a military commission.
void QuestPirateRepelled(const WorldSim& sim, Captain& captain);

}  // namespace Korvane
