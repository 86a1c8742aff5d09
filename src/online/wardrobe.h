// Wearing and buying the items of the captain's look, and taking the server's word on both.
#pragma once

#include "core/ordered_map.h"

#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace Remote {

// What the server says the player owns, once it has said so; and what he bought in this run. Ids in
// lower case.
inline bool AvatarNet = false;
inline TextSet AvatarOwned;

// Puts the item on at once, and tells the server.
void SendAvatarWear(std::string_view slot, std::string_view itemId);
// Whether it was bought, or online whether the server has been asked.
bool SendAvatarBuy(std::string_view itemId);

void ConnectWardrobe(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
