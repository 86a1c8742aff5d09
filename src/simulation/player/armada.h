// An admiral's armada: his own fleet and the caravans attached to it, up to his `ArmadaCap`.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

// Counts his own fleet too.
int ArmadaSize(const WorldSim& sim, const Captain& admiral);

// Given in port, as the caravan manager gives its orders.
[[nodiscard]] Refusal ArmadaAttach(WorldSim& sim, Captain& admiral, std::string_view caravanId);
[[nodiscard]] Refusal ArmadaDetach(WorldSim& sim, Captain& admiral, std::string_view caravanId);
void CarLeaveArmada(Captain& caravan);

}  // namespace Korvane
