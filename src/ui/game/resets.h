// Leaving the game, and putting every screen back into a known state. The ways out that the screens
// themselves offer are the hooks of ways_out.h.
#pragma once

#include "ui/game/dialogs.h"

#include <string>

namespace Korvane::GameUI {

// Connects the hooks of ways_out.h.
void ConnectWaysOut();

// The words of the exit question, for the Hub's own.
std::string ExitAskTitle();
std::string ExitAskBody(bool atSea);

// Asks, telling what becomes of a fleet that is left at sea. "No" runs `back`.
void ExitAtSea(Answer back);
// Signs out or, offline, quits.
void ExitNow();

// Nothing stays open, and the next sign-in begins at the captains' slots.
void ResetForLogout();

// Leaves the plain sea view, with nothing modal, for a replay or a trailer.
void PrepareForCinema();

}  // namespace Korvane::GameUI
