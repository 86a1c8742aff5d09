// What a captain learns of one good at the ports: where it is wanted and where sold, at what price
// as far as his haggling lets him judge, how many days away by the lanes, and whether he may enter.
#pragma once

#include "model/refusal.h"
#include "protocol/report_lines.h"

#include <string_view>

namespace Korvane {
class WorldSim;
struct GoodDef;
}  // namespace Korvane

namespace Korvane::Server {

struct Player;

// The price of a day's hot tips for one good: the three best buyers among the ports that he knows.
inline constexpr int TipCost = 500;
inline constexpr int TippedPorts = 3;

// Buyers for the mode "buy", else sellers; those of the region, or else of the ports he knows. At
// most the 150 best rows.
Wire::Intel IntelOf(WorldSim& sim, const Player& player, const GoodDef& good, std::string_view mode,
                    std::string_view region);

[[nodiscard]] Refusal SendIntel(WorldSim& sim, Player& player, std::string_view good,
                                std::string_view mode, std::string_view region);
[[nodiscard]] Refusal BuyTips(WorldSim& sim, Player& player, std::string_view good);

// Notes the day on which he saw the prices of the port that he lies in.
void NoteQuote(const WorldSim& sim, Player& player);

}  // namespace Korvane::Server
