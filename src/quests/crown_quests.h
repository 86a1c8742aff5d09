// The Crown's title quests, each a step up the palace ladder, and discovery cards at court.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;
struct DiscCard;
struct Seat;

namespace Quests {

// The cargo of a treasury transport.
inline constexpr std::string_view TreasuryGood = "gold";
inline constexpr int StarPayMul = 3;

// The number of title-quest parts that he holds.
int CrownActive(const Captain& captain);

// Pays and promotes him if he holds the quest and every part is done. Says whether it did.
bool FinishCrownIfDone(WorldSim& sim, Captain& captain, std::string_view parent);
void FailCrown(WorldSim& sim, Captain& captain, std::string_view parent, std::string_view why);
// Fails the first title quest whose time is over.
void Tick(WorldSim& sim, Captain& captain);

// These three need him at a palace.
[[nodiscard]] Refusal Report(WorldSim& sim, Captain& captain, std::string_view parent);
[[nodiscard]] Refusal ShowCardForTitle(WorldSim& sim, Captain& captain, std::string_view jobId,
                                       std::string_view cardId);
[[nodiscard]] Refusal PresentCard(WorldSim& sim, Seat& seat, std::string_view cardId);

// Why the court will not look at a card: it is spent, or below `leastRank`.
[[nodiscard]] Refusal CardFault(const DiscCard* card, int leastRank = 0);

}  // namespace Quests
}  // namespace Korvane
