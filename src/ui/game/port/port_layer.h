// The screen of a fleet that lies in port: the medals over the view of the port, or the window of
// the one building that is open.
#pragma once

#include "core/hook.h"
#include "stage/port_elem.h"
#include "ui/game/view_state.h"

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// The old view of the port, while its switch is on and the port is not shown on the map itself:
// true when it has drawn the whole screen; false when the open window is to be drawn, over the old
// view's picture where it laid one. False too with the switch off.
inline Hook<bool(const PortData&)> DrawLegacyPort;
// The old view's row of medals, over a window that lies on its picture.
inline Hook<void()> DrawLegacyMedals;

// After the link has been made.
void InstallPort();

// Once a frame: opens the window of the building that the camera has reached, and flies back to
// the city when it closes.
void PortInWorldTick();
void DrawPort();

// None for a place that has no window, and for the bank, which is reached through the palace.
Bld ElemBld(PortElem place);
// Nothing of the game screen wants the taps and drags over the harbour.
bool HarborInputFree();

// The next building to open starts on its first page; the palace keeps the room it was left in.
void RewindPortWindows();
// Closes the open building and forgets whatever was selected in any.
void ResetPortWindows();

}  // namespace Korvane::GameUI
