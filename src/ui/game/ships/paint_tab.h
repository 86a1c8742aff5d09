// The shipyard's paint shop: each ship of the fleet gets its hull, trim and sail paint, pennant,
// ensign, figurehead and, while they are offered, a premium skin. Every choice shows at once in
// the preview, is remembered on this device and goes to the server.
#pragma once

#include "core/color.h"
#include "core/rect.h"
#include "engine/render/fwd.h"
#include "model/fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvane::GameUI {

// A choice in a category: its caption, and the value stored on the ship.
struct PdSw {
    std::string name;
    std::string val;
};

struct PaintView {
    int pdIdx = 0;  // the ship shown, by its place in the fleet
    int pdCat = 0;
    int pdRestoreF = -999;  // the frame of the last restore of remembered decorations
    std::vector<PdSw> pdOpts;
};

inline PaintView paintUi;

// Call it in every frame in which the tab shows.
void DrawPaintDock(const Rect& area);

// Hands the shipyard its paint shop and its designer.
void InstallPaintShop();

// The choices of a category; the ensign's are the flags that he may fly.
const std::vector<PdSw>& PdOptions(const Captain& captain, int cat, const Ship& ship);

// Each changes the ship at that place in the fleet, if there is one, and tells whoever keeps it.
void PdApply(Captain& captain, int idx, int cat, std::string_view value);
void PdApplySkin(Captain& captain, int idx, std::string_view skinId);
void PdReset(Captain& captain, int idx);

// A pill button; true when it is enabled and tapped. A disabled one swallows its tap.
bool PdBtn(const Rect& area, std::string_view text, float px, bool on);
Color PdSwCol(const Captain& captain, int cat, std::string_view value);

}  // namespace Korvane::GameUI
