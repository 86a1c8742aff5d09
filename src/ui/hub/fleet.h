// The orders that the player's fleet starts every battle with. The server keeps them with the
// captain; offline the Hub keeps them for the run.
#pragma once

#include "ui/hub/kit.h"

#include <vector>

namespace Korvane::Hub {

// Each 0..2: stance passive, defensive, aggressive; formation line ahead, breakthrough, turn
// together; fire free, concentrated, focused.
struct Doctrine {
    int stance = 1;
    int form = 0;
    int fire = 0;
};

Doctrine CurrentDoctrine();
// Keeps it, and tells the server.
void SetDoctrine(const Doctrine& doctrine);
// The three cards that each step one of them on.
void AddBattleDoc(std::vector<ICardE>& cards);

}  // namespace Korvane::Hub
