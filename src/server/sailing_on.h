// What a fleet does when its player has gone: it finishes the route that he set, and then lies
// where that ended, in port or at sea, until he is back.
#pragma once

namespace Korvane::Server {

struct Player;

// Call now and then for an absent player with a seat. False once the fleet may leave the world: it
// has docked, or it has no course to follow.
bool SailOn(Player& player);

}  // namespace Korvane::Server
