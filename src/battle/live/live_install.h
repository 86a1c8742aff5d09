// Connects the live battle, its film and the arena to the game: the server's battle lines, the
// world's door into a battle, the sign-in screen's arena card and the battle's weather.
#pragma once

namespace Korvane::Battle::Director {

// After the server link and the world exist.
void Install();

}  // namespace Korvane::Battle::Director
