// The palace's window: a hall that leads to five rooms. A debtor gets no farther than the door.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawPalaceFull(const PortData& port);
// Back to the hall. The herald is asked afresh at the next visit.
void ResetPalace();

}  // namespace Korvane::GameUI
