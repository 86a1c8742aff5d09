// The computer fleets as the world's start-up and tick see them.
#pragma once

namespace Korvane {

class WorldSim;

// Fills a new world with its traders, pirates and navies. Unless the world has been given a battle
// gateway, it gets one that settles battles at once.
void SpawnFleets(WorldSim& sim);

// Lets pirates, patrols and navies find their prey, and clears away the pirates who were beaten.
// Not while `sim.Captains` is being walked.
void TickEncounters(WorldSim& sim, float dt);

}  // namespace Korvane
