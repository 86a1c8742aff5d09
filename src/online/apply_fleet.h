// The steps of WorldSync that concern the player's ships and the people who command them. Each
// takes only the lines that are new.
#pragma once

#include "model/fwd.h"

namespace Korvane {

struct LinkEvents;
struct Mirror;
struct Seat;

// Removes the two captains with whom a world makes its player.
void DismissStubCaptains(Captain& player);
// Hired captains, the manor and the tavern's candidates.
void ApplyPeople(Captain& player, Mirror& mirror);
// Ships in reserve and on order. `today` is the game day.
void ApplyReserve(Captain& player, Mirror& mirror, double today);
// Ships, cargo, wrecks, provisions and decorations.
void ApplyFleet(Seat& seat, Mirror& mirror, const LinkEvents& events);

}  // namespace Korvane
