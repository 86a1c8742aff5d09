// The few texts of quests and discoveries that exist in Russian as well as English, and the
// letters and colours of card ranks.
#pragma once

#include "core/color.h"

#include <array>
#include <string>
#include <string_view>

namespace Korvane::QText {

// Which of each pair is shown. Every other text of the game is English, so these are too.
inline bool Russian = false;

inline constexpr std::array<std::string_view, 4> catRu{"География", "Животные", "Архитектура",
                                                       "Искусство и ценности"};
inline constexpr std::array<std::string_view, 4> catEn{"Geography", "Animals", "Architecture",
                                                       "Art & Treasures"};
// The letters of card ranks 0 to 5.
inline constexpr std::array<std::string_view, 6> Ranks{"C", "B", "A", "S", "SS", "SSS"};

std::string NoWorthy();
std::string Debtor();
std::string Look();
std::string NewRegion();

// A category or rank out of range counts as the nearest.
std::string Cat(int category);
std::string Rank(int rank);
Color RankColor(int rank);

}  // namespace Korvane::QText
