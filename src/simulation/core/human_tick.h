// A human's share of the tick: where his fleet is, what the voyage costs it, and how fast it can
// go.
#pragma once

namespace Korvane {

struct Seat;
class WorldSim;

// Voyage experience goes by the distance sailed, not by the straight line between the ports.
inline bool RealVoyXp = true;

// `dt` in seconds, `dayDt` the same in game days.
void TickHuman(WorldSim& sim, Seat& seat, float dt, float dayDt);

}  // namespace Korvane
