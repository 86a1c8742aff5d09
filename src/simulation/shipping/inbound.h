// The goods already on their way to each port. Traders count them as stock when they judge a
// market, so that they do not all sail for the same bargain.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;

int Inbound(const WorldSim& sim, const PortData& port, const GoodDef& good);

// Negative `units` take some off; the tally never falls below zero.
void AddInbound(WorldSim& sim, const PortData& port, const GoodDef& good, int units);

// Makes `good` the trader's main cargo, and announces what he has of it for `port`.
void BookInbound(WorldSim& sim, Captain& trader, const PortData& port, const GoodDef& good);

// Takes back exactly what the trader announced, wherever he is bound by now.
void ReleaseInbound(WorldSim& sim, const Captain& trader);

// Releases his booking and leaves him without a main cargo. The hold stays as it is.
void ClearMainCargo(WorldSim& sim, Captain& trader);

}  // namespace Korvane
