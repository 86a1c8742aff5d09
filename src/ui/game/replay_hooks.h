// How the recorder of a play session reads the sea screen, and how its replay drives it. The panel
// and the helm are `panel` and `turn` themselves.
#pragma once

#include "ui/game/view_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane::GameUI {

// The panel that a recorded tap of this kind opens, if any.
std::optional<Panel> LpPanelFor(int kind);

// Only the world map, the filter and the chat, and only at sea.
void LpOpenPanel(Panel wanted);
void LpClosePanel();

// The id of the port whose card is open; empty for none. An unknown id closes the card.
std::string LpInfoPort();
void SetLpInfoPort(std::string_view id);

}  // namespace Korvane::GameUI
