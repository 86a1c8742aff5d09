// Other fleets that the player has tapped: the list to pick one from, and the card that tells who
// it is and what an attack would cost. Either closes by itself when its fleets are gone.
#pragma once

namespace Korvane::GameUI {

// Of `fleetPick`.
void DrawFleetPick();
// Of `target`; nothing without one.
void DrawFleetCard();

}  // namespace Korvane::GameUI
