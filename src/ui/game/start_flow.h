// The way from signing in to the first sight of the world: consent, the wait for the account's
// captains, the choice or creation of one, and the wait until the server has placed him.
#pragma once

#include <string_view>

namespace Korvane::GameUI {

// Once a frame: acts on a start that the server has refused, and picks the captain again after a
// lost connection.
void StartFlowTick();

// Draws the screen that the start has reached. False when it is over.
bool DrawStartFlow();

// Forgets both waits.
void ResetStartFlow();

// The sentence for the code with which the server refuses a start.
std::string_view SlotErrText(std::string_view code);

}  // namespace Korvane::GameUI
