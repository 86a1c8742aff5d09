// A computer fleet's arrival in port: it is repaired, and then a navy rests, a pirate may sack the
// town, and a trader settles his voyage and sells.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;

// Above 0, traders stay about this many game days in port instead of a minute or so.
inline float BotDwellDays = 0;

// The fleet has reached the end of its route to `destPort`.
void ArriveBot(WorldSim& sim, Captain& captain);

}  // namespace Korvane
