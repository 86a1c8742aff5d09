// The steps of WorldSync that concern the player's own person.
#pragma once

#include "model/fwd.h"

namespace Korvane {

struct Mirror;

// Name, dress, gear and skills, and where he stands with the law.
void ApplyIdentity(Captain& player, Mirror& mirror);
// Title, fame, noble rank, guilds and debt.
void ApplyStanding(Captain& player, Mirror& mirror);

}  // namespace Korvane
