// The governor's window: how the port is ruled and financed, and how its nation has developed.
#pragma once

#include "ui/game/flow_cards.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

inline bool GovernorNationTab = true;
inline bool GovernorFlagsUi = true;  // the card of the nations' influence

void DrawGovernorFull(const PortData& port);
// Back to the first tab.
void ResetGovernor();

std::vector<FCard> GovernorCards(const PortData& port, int trim);
std::vector<FCard> NationDevCards(const PortData& port);

}  // namespace Korvane::GameUI
