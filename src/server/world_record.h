// The shared world as JSON records: one for each port, and one for all the rest (the clock, the
// zones, the treasuries, the flags and the storms). Computer fleets are not saved.
#pragma once

#include <string>
#include <string_view>

namespace Korvane {
class WorldSim;
struct PortData;
struct PortState;
}  // namespace Korvane

namespace Korvane::Server {

class Store;
class Weather;

inline constexpr std::string_view WorldKey = "world";

// Ids of captains, people, quests and storms may be given out, and shown, in steps that save
// nothing, and a crash then loses the counter that they came from. So a loaded world counts on
// from this far beyond its saved counters, and the saver writes a counter before it runs half as
// far: no id is ever given out twice.
inline constexpr int IdsAhead = 10'000;
std::string PortKey(const PortData& port);

void SaveWorld(Store& store, const WorldSim& sim, const Weather& weather);
void SavePort(Store& store, const PortState& state);

// Lays all that is stored over a world that has not been started. Throws StorageError.
void LoadWorld(Store& store, WorldSim& sim, Weather& weather);

}  // namespace Korvane::Server
