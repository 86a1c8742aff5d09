// The orders that are given at the palace of a caravan's home capital. Each calls the caravan home
// and is confirmed with a notice: an answer with a sentence in it reaches a client as a refusal.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// Adds as many ready ships of the reserve as there are room and captains for.
[[nodiscard]] Refusal CaravanAdd(WorldSim& sim, Captain& owner, std::string_view caravanId);
// Sends its last ship back to the reserve.
[[nodiscard]] Refusal CaravanRemove(WorldSim& sim, Captain& owner, std::string_view caravanId);
// Disbands it. This cannot be cancelled.
[[nodiscard]] Refusal RecallCaravan(WorldSim& sim, Captain& owner, std::string_view caravanId);

}  // namespace Korvane
