// A player's orders at the helm, and the question that comes before a dangerous voyage.
#pragma once

#include "protocol/fields.h"

namespace Korvane {
struct PlanOut;
}

namespace Korvane::Server {

struct Player;

// False for a line that is no helm order. One that cannot be obeyed is dropped.
bool ObeyHelm(Player& player, const Wire::Fields& line);

// Settles a voyage out of port once its plan is made: told, asked about or sailed. The realm calls
// it at every tick.
void TakePierPlan(Player& player);

// At sea, holds back the route that the fleet has just been given until the player confirms it. A
// voyage out of port is put to him before the fleet casts off.
void AskBeforeRisking(Player& player, const PlanOut& plan);

}  // namespace Korvane::Server
