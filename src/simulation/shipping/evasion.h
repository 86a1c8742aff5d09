// A free trader who sees a pirate near puts his route aside and runs along open water, for a few
// legs at most. Then he returns to the route: straight if he can, else by a search.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

namespace Vision {

// For every computer fleet under sail: looks out once a period, and may turn it away.
void BotTick(WorldSim& sim, Captain& bot, float dt);

// Returns whether the route that has just ended was a leg of a flight, and so is no arrival.
bool OnRouteEnd(WorldSim& sim, Captain& bot);

// One tick of a trader who waits for the search of his way back.
void CollectWayBack(WorldSim& sim, Captain& trader);

}  // namespace Vision
}  // namespace Korvane
