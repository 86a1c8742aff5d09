// The palace's Admiralty: the reserve of ships, the manor's captains and the crown's caravans.
#pragma once

#include "core/rect.h"
#include "ui/game/flow_cards.h"

#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// More compact with each `trim`, down to 3.
std::vector<FCard> FleetCards(const PortData& port, int trim);
void DrawAdmiralty(const Rect& body, const PortData& port);

}  // namespace Korvane::GameUI
