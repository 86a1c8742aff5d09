// Ports ask for goods that they lack, pay more for them, and make famous whoever brings them.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;
struct Captain;
struct GoodDef;
struct PortData;
struct PortNeed;
struct PortState;

// The daily chance that a port which a nation holds considers a new need of each kind.
inline constexpr float OwnNeedProb = 0.5f;
// The starting waters ask only for what is made in them.
inline bool NeedZoneOnly = true;

// The port's open need for a good; null when it has none. Valid until the port's needs change.
PortNeed* NeedAt(WorldSim& sim, const PortData& port, const GoodDef& good);
const PortNeed* NeedAt(const WorldSim& sim, const PortState& state, const GoodDef& good);

// The daily step: drops the needs that are filled or have lapsed, and raises new ones.
void TickNeeds(WorldSim& sim);

// Replaces any need that the port has for the good.
void AddNeed(WorldSim& sim, const PortData& port, const GoodDef& good, int qty, bool urgent);

// A pirate has put in: now and then he sacks the port, which then needs arms urgently.
void RaidPort(WorldSim& sim, const PortData& port);

// Counts a sale toward the port's need, if the goods came from another port.
void Fulfil(WorldSim& sim, Captain& seller, const PortData& port, const GoodDef& good, int sold);

// The open needs, as the market screen lists them.
std::string NeedsText(WorldSim& sim, const PortData& port);

}  // namespace Korvane
