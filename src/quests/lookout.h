// The lookout, who spots discoveries as the fleet sails by, and the officer of the watch, who notes
// them in the logbook when the player is not at the helm.
#pragma once

namespace Korvane {

class WorldSim;
struct Seat;

namespace Discovery {

// Called every tick. Twice a second it sights what has come into range and loses what has left it.
void KeepWatch(WorldSim& sim, Seat& seat);

}  // namespace Discovery
}  // namespace Korvane
