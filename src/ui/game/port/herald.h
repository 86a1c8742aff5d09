// The palace's Chancery, where the herald reads from the server's rolls: diplomacy and envoys,
// letters of marque, and the nation's institutes.
#pragma once

#include "core/rect.h"

#include <string>

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

// The server keeps the rolls.
bool HeraldServes();
void DrawChancery(Rect body, const PortData& port, int& tab);

// "1 d 5 h", "2 h 10 min" or "4 min"; "-" for no time at all.
std::string HSecs(double seconds);

}  // namespace Korvane::GameUI
