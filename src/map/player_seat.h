// The player whose voyage the map shows.
#pragma once

namespace Korvane {

struct Seat;

// Null until the client has a world with a Player. Ask again in each frame.
Seat* PlayerSeat();

// By any account: the screen's, the seat's or the captain's.
bool PlayerInPort();

// A film or a start screen has the map for its backdrop, or the Hub's glass lies over it, and wants
// no labels on it.
bool InterfaceHidden();

}  // namespace Korvane
