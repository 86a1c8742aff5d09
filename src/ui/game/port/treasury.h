// The palace's Treasury: the player's standing and fines, and the sale of the crown's bullion.
#pragma once

#include "core/rect.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawTreasuryRoom(const Rect& body, const PortData& port);

}  // namespace Korvane::GameUI
