// The palace's pages on the player's way up: his rank, the Crown's title quests, and its tasks that
// open a region.
#pragma once

#include "core/rect.h"
#include "ui/game/flow_cards.h"

#include <vector>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// The cards of the palace's pages. They read the world afresh at each call, and note which job
// stands behind each button for the page that draws them.
std::vector<FCard> RankCards();
std::vector<FCard> CrownCards(const PortData& port);
std::vector<FCard> RegionCards(const PortData& port);

// True when he asks to see the Crown's quests.
bool DrawRankTab(const Rect& body);
void DrawCrownTab(const Rect& body, const PortData& port);
void DrawRegionsTab(const Rect& body, const PortData& port);

}  // namespace Korvane::GameUI
