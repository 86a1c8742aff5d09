// One step of the world.
#pragma once

namespace Korvane {

class WorldSim;

// Moves the world on by `dt` seconds: its clock, every seat, the markets, the bots and the daily
// affairs. A world that is online only copies the server's state, and leaves it to the
// client to Navigate its seat.
void Update(WorldSim& sim, float dt);

}  // namespace Korvane
