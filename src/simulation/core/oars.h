// A burst at the oars: a fleet of galleys rows hard for a while, then has to rest. Times are
// seconds.
#pragma once

namespace Korvane {

class WorldSim;
struct Seat;
struct Captain;

// How long a burst lasts, how long the rest after it, and how much faster the fleet goes.
float OarMax(const Captain& captain);
float OarRest(const Captain& captain);
float OarMul(const Captain& captain);

bool OarReady(const Captain& captain);

// Starts a burst if the fleet is ready for one, and says whether it did.
bool OarStart(Captain& captain);
// The same for a human, who must be at sea.
bool OarBoost(Seat& seat);

// Counts the burst or the rest down, and returns the speed factor for this step.
float OarTick(const WorldSim& sim, Captain& captain, float dt);

}  // namespace Korvane
