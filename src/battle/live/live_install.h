// Connects the live battle, its film and the arena to the game: the server's battle lines, the
// world's door into a battle, the sign-in screen's arena card and the battle's weather.
#pragma once

#include <memory>

namespace Korvane {
class BattleGateway;
}

namespace Korvane::Battle::Director {

// After the server link and the world exist.
void Install();

// Part of Install: the film, the session, its HUD and the battle's sound follow the visual profile
// and the interface preset in force, now and whenever another is applied.
void FollowSettings();

// The world's door into a battle, as Install gives it to each new world: the server fights the
// battle, or with `BattleScreen::Legacy2DFallback` the 2D screen does when the server cannot. A
// battle that cannot begin is told of with a toast, and refused with no sentence.
std::unique_ptr<BattleGateway> MakeGateway();

}  // namespace Korvane::Battle::Director
