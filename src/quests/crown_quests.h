// The Crown's title quests, each a step up the palace ladder, and discovery cards at court.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;
struct DiscCard;
struct Seat;

namespace Career {
struct StepReq;
}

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

// Why the court will not receive him: he lies in no capital, or he owes the bank. Every dealing
// with the court goes through this door.
[[nodiscard]] Refusal CourtDoor(const WorldSim& sim, const Captain& captain);
// What the court still waits for before it gives him the title quest of `need` at `palace`, as its
// card lists them; none when it is ready. `mask` has a bit for each branch whose fame he has.
std::vector<std::string> StepBlockers(const Captain& captain, const PortData& palace,
                                      const Career::StepReq& need, int mask);
// Why he may not take the title quest of his next step in that branch at `palace`.
[[nodiscard]] Refusal PathFault(const Captain& captain, const PortData& palace, int branch);

// These three need him at a palace.
[[nodiscard]] Refusal Report(WorldSim& sim, Captain& captain, std::string_view parent);
[[nodiscard]] Refusal ShowCardForTitle(WorldSim& sim, Captain& captain, std::string_view jobId,
                                       std::string_view cardId);
[[nodiscard]] Refusal PresentCard(WorldSim& sim, Seat& seat, std::string_view cardId);

// Why the court will not look at a card: it is spent, or below `leastRank`.
[[nodiscard]] Refusal CardFault(const DiscCard* card, int leastRank = 0);

}  // namespace Quests
}  // namespace Korvane
