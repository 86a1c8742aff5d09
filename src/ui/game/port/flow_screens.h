// The pages of flow cards in the port's windows. Each keeps its scroll position while it shows.
#pragma once

namespace Korvane::GameUI::FlowScreen {

enum : int {
    Rank = 1,
    Admiralty = 2,
    CrownQuests = 3,
    Treasury = 4,
    Regions = 5,
    Governor = 7,
    Diplomacy = 11,
    Marque = 12,
    Institutes = 13,
    Nation = 17,
};

}  // namespace Korvane::GameUI::FlowScreen
