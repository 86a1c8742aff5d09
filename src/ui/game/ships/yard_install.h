// Connects the shipyard and the ship windows to the port's screens and to the game screen.
#pragma once

namespace Korvane::GameUI {

void InstallYard();

}  // namespace Korvane::GameUI
