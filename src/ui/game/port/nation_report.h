// Turns the server's prose on a nation's development into cards. It has up to three parts:
//
//     Tier 2 of 5. Next Rank (3): ships 3/2, gold 500/1000. Buildings ADM3 NAV2.
#pragma once

#include "ui/game/flow_cards.h"

#include <string_view>

namespace Korvane::GameUI {

// The introduction is added to `first`; the requirements and the buildings get cards of their own.
std::vector<FCard> NationReportCards(FCard first, std::string_view report);

}  // namespace Korvane::GameUI
