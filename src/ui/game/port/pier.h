// The pier's window: the state of the fleet, its provisions, and the lists of places to sail to.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

inline bool PierQuickRow = true;  // the provisions' buttons also stand beside "Set sail"

void DrawPierFull(const PortData& port);
// Back to the first page.
void ResetPier();

}  // namespace Korvane::GameUI
