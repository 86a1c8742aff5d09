// The palace's pages on the player's way up: his rank, the Crown's title quests, and its tasks that
// open a region.
#pragma once

#include "core/rect.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// True when he asks to see the Crown's quests.
bool DrawRankTab(const Rect& body);
void DrawCrownTab(const Rect& body, const PortData& port);
void DrawRegionsTab(const Rect& body, const PortData& port);

}  // namespace Korvane::GameUI
