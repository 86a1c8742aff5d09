// What a fleet does when its player has gone: it finishes its route and then, unless that ended in
// a port, makes for the nearest one that lets it in.
#pragma once

namespace Korvane::Server {

struct Player;

// Call now and then for an absent player with a seat. False once the fleet may leave the world: it
// has docked, or no port will have it and it is to wait where it is.
bool SailOn(Player& player);

}  // namespace Korvane::Server
