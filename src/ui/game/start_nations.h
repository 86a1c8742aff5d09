// The nations that a new captain may serve, in the order in which they are offered.
#pragma once

#include <array>
#include <string_view>

namespace Korvane::GameUI {

// Holds the fixed table of nations offered to a new captain, and finds a nation's short name by
// its id. Each entry pairs the id with three texts for the player, and everything is constexpr, so
// the views point at literals that last as long as the program.
struct StartNation {
    std::string_view id;
    std::string_view name;
    std::string_view title;
    std::string_view about;
};

// The count is part of the type: an entry added without raising it does not compile, while a count
// raised without an entry leaves a nation with empty texts.
inline constexpr std::array<StartNation, 7> StartNations{{
    {"portuguese", "Portugal", "Kingdom of Portugal",
     "Pioneers of the ocean routes: trade fleets round Africa to the spice ports of India."},
    {"spanish", "Spain", "Kingdom of Spain",
     "A great Atlantic power: rich convoys, a strong navy and wide colonial markets."},
    {"english", "England", "Kingdom of England",
     "Daring captains and privateers, a growing navy and busy northern trade."},
    {"french", "France", "Kingdom of France",
     "Large and wealthy, with ports on the Atlantic and in the Mediterranean."},
    {"italian", "Italy", "Italian States",
     "Merchant republics of the Mediterranean: banking, silk and the Levant trade."},
    {"ottoman", "Ottomans", "Ottoman Empire",
     "Masters of the eastern Mediterranean: galleys, rich bazaars and the roads to the East."},
    {"swedish", "Sweden", "Kingdom of Sweden",
     "A rising Baltic power: iron, timber and tough crews of the north."},
}};

// Any other id comes back as it is.
constexpr std::string_view NationName(std::string_view id) {
    for (const StartNation& nation : StartNations) {
        if (nation.id == id) return nation.name;
    }
    // This is the caller's own view, valid only as long as the text behind it.
    return id;
}

}  // namespace Korvane::GameUI
