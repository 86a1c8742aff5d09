// How the recorder of a play session reads the sea screen, and how its replay drives it. The panel
// and the helm are `panel` and `turn` themselves.
#pragma once

#include "core/rect.h"
#include "ui/game/view_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::GameUI {

// The kinds of control that recordings number.
enum LpKind {
    KHelmState = 1,
    KHelmExit = 2,
    KTab = 3,
    KFlagship = 4,
    KMap = 10,
    KFilter = 11,
    KChat = 12,
    KCompass = 13,
    KMini = 14,
    KSailUp = 15,
    KSailDown = 16,
    KWorldClose = 17,
};

// A control of the sea screen that a replay can press, in GUI pixels.
struct LpTarget {
    std::string id;
    Rect r;
    int kind = 0;
    int arg = 0;  // the recorder's own
};

// The controls that the screen offers to a replay now: the world map's two closers while it is
// open, else the sea HUD's buttons while nothing covers the sea.
std::vector<LpTarget> LpTargets();

// Does what a tap on the target of this kind does. An unknown kind does nothing.
void LpAct(int kind);

// The panel that a recorded tap of this kind opens, if any.
std::optional<Panel> LpPanelFor(int kind);

// Only the world map, the filter and the chat, and only at sea.
void LpOpenPanel(Panel wanted);
void LpClosePanel();

// The id of the port whose card is open; empty for none. An unknown id closes the card.
std::string LpInfoPort();
void SetLpInfoPort(std::string_view id);

}  // namespace Korvane::GameUI
