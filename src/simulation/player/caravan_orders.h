// The caravan manager's orders. The owner gives them from any open port; they take effect at once
// if the caravan is at home, and are queued otherwise. A class or a name beside an index is what
// his screen showed there.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

[[nodiscard]] Refusal CarAddShip(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                 int reserveIdx, std::string_view cls, std::string_view personId);
[[nodiscard]] Refusal CarRemoveShip(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                    int shipIdx, std::string_view shipName);
[[nodiscard]] Refusal CarSetCaptain(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                    int shipIdx, std::string_view personId);
[[nodiscard]] Refusal CarSetRole(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                 int role);
// `amount` is a number as typed; a negative one withdraws.
[[nodiscard]] Refusal CarGold(WorldSim& sim, Captain& owner, std::string_view caravanId,
                              std::string_view amount);
[[nodiscard]] Refusal CarSetFlagship(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                     int shipIdx);
// `order` is "all", "-1" or a number, which counts the incoming ships first and then the queue.
[[nodiscard]] Refusal CarCancel(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                std::string_view order);

// These two work at once, wherever the owner and the caravan are.
[[nodiscard]] Refusal CarRename(WorldSim& sim, Captain& owner, std::string_view caravanId,
                                std::string_view label);
[[nodiscard]] Refusal CarCollect(WorldSim& sim, Captain& owner, std::string_view caravanId);

}  // namespace Korvane
