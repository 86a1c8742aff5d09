// The names that players give to ships and caravans. They travel in the rows of the wire and of
// saves, so none may hold a separator.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;

inline constexpr int MaxShipNameLength = 24;
inline constexpr int MaxCaravanLabelLength = 28;

// A ship's name loses its separators; in a caravan's label they become single spaces.
std::string CleanShipName(std::string_view name);
std::string CleanCaravanLabel(std::string_view label);

// Why a name will not do, once it is cleaned.
[[nodiscard]] Refusal CheckShipName(std::string_view name);
[[nodiscard]] Refusal RenameShip(WorldSim& sim, Captain& captain, int shipIdx,
                                 std::string_view name);

}  // namespace Korvane
