// The crowns keep an eye on each human: they let his patent lapse and send patrols after him.
#pragma once

#include "model/fwd.h"

#include <string_view>

namespace Korvane {

class WorldSim;
struct Seat;

// Call every tick; it acts once in 15 seconds.
void TickCrown(WorldSim& sim, Seat& seat, float dt);

// For developers: a patrol of that nation is put beside the human, held still, and hunts him in any
// waters. Not while `sim.Captains` is being walked.
void DebugBringHunter(WorldSim& sim, Captain& human, std::string_view nation);

}  // namespace Korvane
