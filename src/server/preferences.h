// The choices that the server stores and echoes: the captain's clothes, his ships' paint and order,
// and his doctrine for battle.
#pragma once

#include "battle/host/battle_setup.h"
#include "protocol/fields.h"

namespace Korvane::Server {

struct Player;
struct Profile;

// False for a line that is no such choice. One that is not allowed changes nothing, and the next
// block sets the client right.
bool TakePreference(Player& player, const Wire::Fields& line);

// The orders that his fleet starts a battle with: those he last chose on the fleet page, which the
// state block echoes to him as "bdoc".
Battle::Doctrine StartingDoctrine(const Profile& profile);

}  // namespace Korvane::Server
