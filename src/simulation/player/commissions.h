// The crown's commissions, one of which must be done before each noble rank. They are completed in
// simulation/shipping/commission_progress.h.
#pragma once

#include "model/fwd.h"
#include "model/quest_records.h"
#include "model/refusal.h"

#include <array>
#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;

// The values of CrownQuest::kind.
enum CommissionKind { TradeCommission, ExplorationCommission, MilitaryCommission };
inline constexpr std::array<std::string_view, 3> QuestKinds{"trade", "exploration", "military"};

// Who asks for what, and how much of it is done.
std::string QuestText(const CrownQuest& quest);

[[nodiscard]] Refusal TakeCrownQuest(WorldSim& sim, Captain& captain, int kind);
[[nodiscard]] Refusal AbandonCrownQuest(WorldSim& sim, Captain& captain);

// Counts a sale towards a trade commission, if the goods came from far enough.
void QuestTrade(const WorldSim& sim, Captain& seller, const PortData& port, const GoodDef& good,
                int sold);
// Counts the first visit of a port towards an exploration commission.
void QuestPortFound(const WorldSim& sim, Captain& captain, bool newRegion);

}  // namespace Korvane
