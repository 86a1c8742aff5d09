// A developer's mode for looking at every model on the map: the player has one ship, whose class
// the arrow keys change, and wants for nothing. Its switch, `Active`, is in stage/directors.h.
// It begins in a world already under way, so the traders and pirates at sea sail on; in a world
// mirrored from a server, the server's next word on the player's purse, fleet and place is taken
// over the mode's.
#pragma once

#include "stage/directors.h"

#include <string>
#include <vector>

namespace Korvane {

struct Seat;

namespace ShipShow {

inline int Index = 0;

// The classes that have a model.
const std::vector<std::string>& Fleet();
const std::string& Current();

// Puts the player to sea off Algiers in the current class.
void Start(Seat& seat);
void Next(Seat& seat);
void Prev(Seat& seat);
// In every frame of the mode.
void Tick(Seat& seat);

}  // namespace ShipShow
}  // namespace Korvane
