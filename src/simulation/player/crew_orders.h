// Ordering which stations of a ship are manned first. It can be done anywhere.
#pragma once

#include "model/refusal.h"
#include "model/ship.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

class WorldSim;

// One digit for each station, as on the wire; none stands for the first preset.
std::string CrewPrioText(const std::optional<CrewPriorities>& priorities);

[[nodiscard]] Refusal SetCrewPrio(WorldSim& sim, Captain& captain, int shipIdx,
                                  std::string_view digits);
[[nodiscard]] Refusal SetCrewPrioArr(Captain& captain, int shipIdx, CrewPriorities priorities);
[[nodiscard]] Refusal SetCrewPreset(WorldSim& sim, Captain& captain, int shipIdx, int preset);

}  // namespace Korvane
