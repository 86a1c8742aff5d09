// A running account of the world for developers, kept while `sim.devLogFolder` is set.
#pragma once

namespace Korvane {

class WorldSim;

// Logs what the bots have done so far, and rewrites the reports in the folder. A report that cannot
// be written is skipped.
void WriteDevLog(const WorldSim& sim);

}  // namespace Korvane
