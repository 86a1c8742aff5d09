// The greater traders work in chains: they buy in a few ports near the first, sail to the chain's
// destination, and sell there and in a few ports near that.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

// With either of these, every trader sails single voyages.
inline bool RareFirst = false;
inline bool FreeChoice = false;

bool InChain(const Captain& trader);

// The units that one buying stop may add.
int ChainShare(const Captain& trader);

// Starts a chain to `destination` and returns its first stop; null, with no chain started, for a
// small trader or where no other port is near.
const PortData* StartChain(WorldSim& sim, Captain& trader, const PortData& here,
                           const PortData& destination);

// Does this stop's buying or selling and returns the next; null when there is no chain, or no more.
const PortData* ContinueChain(WorldSim& sim, Captain& trader, const PortData& here);

}  // namespace Korvane
