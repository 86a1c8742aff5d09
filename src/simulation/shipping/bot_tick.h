// The round of a computer fleet: it lies in port, plans, waits for its route, sails it, arrives.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

// Above 0, the milliseconds of a tick after which further traders put off planning to the next.
inline float PlanBudgetMs = 0;

// One step of `dt` seconds for every computer fleet that is not in a battle. Traders pay their way.
void TickBots(WorldSim& sim, float dt);

// One step of one fleet. Its `heading` turns counter-clockwise from north, as a marker does.
void TickBot(WorldSim& sim, Captain& bot, float dt);

}  // namespace Korvane
