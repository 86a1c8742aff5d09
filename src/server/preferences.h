// The choices that the server stores and echoes: the captain's clothes, his ships' paint and order,
// and his doctrine for battle.
#pragma once

#include "protocol/fields.h"

namespace Korvane::Server {

struct Player;

// False for a line that is no such choice. One that is not allowed changes nothing, and the next
// block sets the client right.
bool TakePreference(Player& player, const Wire::Fields& line);

}  // namespace Korvane::Server
