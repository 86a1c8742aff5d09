// Trading a ship of the fleet for a new one from the yard. The new ship joins empty unless she is
// the only one, so the others must take the cargo and the old crew.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

inline bool ReplaceAnyOn = true;

// What stands in the way of a replacement.
struct ReplacementNeeds {
    int freeHold = 0;   // units of cargo to be rid of
    int extraCrew = 0;  // sailors without a berth
};

// Nothing for an unknown ship or class.
ReplacementNeeds ReplaceNeeds(const Captain& captain, int shipIdx, std::string_view cls);

// For a captain with one ship. Her crew leaves with her.
[[nodiscard]] Refusal ReplaceShip(WorldSim& sim, Captain& captain, std::string_view cls);
// The first sells the old ship, the second sends her to the nearest capital's reserve. `dismiss`
// allows sailors without a berth to be paid off.
[[nodiscard]] Refusal ReplaceShipAt(WorldSim& sim, Captain& captain, int shipIdx,
                                    std::string_view cls, bool dismiss);
[[nodiscard]] Refusal ReplaceShipStoreAt(WorldSim& sim, Captain& captain, int shipIdx,
                                         std::string_view cls, bool dismiss);

}  // namespace Korvane
