// The few texts of quests and discoveries that exist in Russian as well as English, and the
// letters and colours of card ranks.
#pragma once

#include "core/color.h"

#include <string>

namespace Korvane::QText {

// The game sets it at start from the system's language.
inline bool Russian = false;

std::string NoWorthy();
std::string Debtor();
std::string Look();
std::string NewRegion();

// A category or rank out of range counts as the nearest.
std::string Cat(int category);
std::string Rank(int rank);
Color RankColor(int rank);

}  // namespace Korvane::QText
