// A battle's set-up as JSON, so that a battle can be saved and fought again to the same bytes.
#pragma once

#include "battle/host/battle_setup.h"

#include <string>
#include <string_view>

namespace Korvane::Battle {

std::string SetupText(const BattleSetup& setup);
// Throws ParseError.
BattleSetup SetupFromText(std::string_view text);

}  // namespace Korvane::Battle
