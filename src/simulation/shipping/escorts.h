// Navies answer unrest: there are more patrols while regions are troubled, and laden traders who
// leave such a region may be given an escort.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

// Raises or retires one patrol, if there are too few or too many for the world's unrest.
void ManageNavy(WorldSim& sim);

// A trader who is about to leave port may ask for an escort.
void ConsiderEscort(WorldSim& sim, Captain& trader);

// Serves or drops every request made since the last call.
void ProcessEscorts(WorldSim& sim);

// Keeps an escort on station, and sends it into port when its charge stops sailing.
void TickEscort(WorldSim& sim, Captain& navy);

}  // namespace Korvane
