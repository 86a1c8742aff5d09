// The account's three captains: playing one, deleting one, and beginning another.
#pragma once

namespace Korvane::GameUI {

// It changes no slot itself: it asks the server, which sends them anew.
void DrawSlots();

}  // namespace Korvane::GameUI
