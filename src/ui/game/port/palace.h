// The palace's window: a hall that leads to five rooms. A debtor gets no farther than the door.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawPalaceFull(const PortData& port);
// Back to the hall. The herald is asked afresh at the next visit.
void ResetPalace();
// Back to the hall, on its first tab.
void LeavePalaceRoom();
// Called in every frame in which the palace is not the open window, so that the next visit asks
// the herald afresh.
void ForgetPalaceInfo();

}  // namespace Korvane::GameUI
