// The crew's window: how the men of one ship of the fleet are spread over its five stations, and
// which stations are manned first. It opens in port and at sea alike.
#pragma once

#include <functional>

namespace Korvane::GameUI {

// Of fleet ship `index`; `back` runs when the window is left by its back button.
void OpenManageCrew(int index, std::function<void()> back);
// While `mcIdx` is 0 or more. Closes itself when that is no ship of the fleet.
void DrawManageCrew();
// Closes it without running its back action.
void DropManageCrew();

}  // namespace Korvane::GameUI
