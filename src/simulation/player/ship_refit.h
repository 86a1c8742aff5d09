// Having a yard refit a ship. The arguments are those of a RefitOrder in model/refit.h.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// 0 when nothing would change.
int RefitCost(const Ship& ship, int crewCap, float provDays, int gunsPct, std::string_view caliber,
              const Captain& captain);

[[nodiscard]] Refusal RefitShip(WorldSim& sim, Captain& captain, int shipIdx, int crewCap,
                                float provDays, int gunsPct, std::string_view caliber);

}  // namespace Korvane
