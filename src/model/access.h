// A captain's standing with each nation: its tiers and their prices, fines and warrants, its slow
// recovery, and whether a port lets him in. Nations go by their culture id.
#pragma once

#include "core/color.h"
#include "model/dress.h"
#include "model/fwd.h"
#include "model/refusal.h"

#include <array>
#include <string>
#include <string_view>

namespace Korvane::Access {

constexpr float MaxStanding = 100;   // and its negative is the least
constexpr float BadThreshold = -50;  // below it a nation's ports are closed
constexpr float WantedHours = 24;    // real hours

constexpr int TierCount = 9;
constexpr std::array<std::string_view, TierCount> TierNames{
    "Enemy of the nation", "Hated", "Disliked", "Wary", "Neutral", "Favoured", "Friend", "Ally",
    "Hero of the nation"};
constexpr std::array<float, TierCount> TierBuy{1.25f, 1.15f, 1.08f, 1.03f, 1,
                                               0.98f, 0.96f, 0.93f, 0.9f};
constexpr std::array<float, TierCount> TierStock{0.5f, 0.7f, 0.85f, 0.95f, 1, 1, 1.1f, 1.2f, 1.3f};

int TierIndex(float standing);
std::string TierName(float standing);
float BuyMul(float standing);
float SellMul(float standing);
float StockMul(float standing);

bool Fined(const Captain& captain, std::string_view culture, const GameClock& clock);
bool Wanted(const Captain& captain, std::string_view culture, const GameClock& clock);
float WantedLeftHours(const Captain& captain, std::string_view culture, const GameClock& clock);

// Lowers standing and closes the nation's ports for `fineDays`. A heavy penalty also makes the
// captain wanted.
void Penalize(Captain& captain, std::string_view culture, float amount, double fineDays,
              const GameClock& clock);
// A wanted captain can lose standing but not gain it.
void Gain(Captain& captain, std::string_view culture, float amount, const GameClock& clock);
// Lets standing drift towards neutral by the real time passed since the last call.
void Recover(Captain& captain, const GameClock& clock);

// Why the ports of a culture turn the captain away.
[[nodiscard]] Refusal Evaluate(const Captain& captain, std::string_view culture,
                               const GameClock& clock);

bool IsMuslim(std::string_view culture);
bool IsEuropean(std::string_view culture);
std::string NationName(std::string_view culture);
Color CultureColor(std::string_view culture);
std::string DressName(Dress dress);

}  // namespace Korvane::Access
