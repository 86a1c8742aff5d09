// Gold for a crown's favour: bullion, bought at one's own palace and invested in a friendly port,
// or where that is still allowed a plain gift.
#pragma once

#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

inline bool PalaceBullionOnly = true;
inline constexpr std::string_view BullionMsgNoGift =
    "The crown no longer takes gold gifts. Buy Crown Investment Bullion at the palace instead.";
inline constexpr float BullionRepMul = 1;  // the standing that bullion buys, against a gift's
inline constexpr float BullionInvestMinRep = -20;
// What invested gold is worth as influence, and to the port's development fund.
inline constexpr double BullionInflEff = 0.1;
inline constexpr double BullionPortMul = 1;

int BarPrice();
// What the captain gains with his crown by buying one.
float StandingPerBar(const Captain& captain);

[[nodiscard]] Refusal Gift(WorldSim& sim, Captain& captain, int gold);
// Both take as many of `bars` as they can.
[[nodiscard]] Refusal BuyCrownBullion(WorldSim& sim, Captain& captain, int bars);
[[nodiscard]] Refusal InvestBullion(WorldSim& sim, Captain& captain, int bars);

}  // namespace Korvane
