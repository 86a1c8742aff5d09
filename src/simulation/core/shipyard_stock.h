// A port's development level, and the ship classes that its yard builds at that level.
#pragma once

#include <string_view>

namespace Korvane {

class WorldSim;
struct PortData;
struct PortState;
struct ShipClass;

inline constexpr int MaxPortLevel = 4;

inline int ForceLevel = 0;         // above 0, the level of every port
inline bool TestAllLevels = true;  // Dev is 3 everywhere
inline bool YardTierOn = true;     // yards go by tier and home waters, not by the port's type

// From 1 to MaxPortLevel, as `sim.ServerLevel` has it.
int PortLevel(const WorldSim& sim, const PortData& port);

// How rich an assortment without levels is: 1 to 3.
int Dev(const PortData& port);

int MaxShipTier(const WorldSim& sim, const PortData& port);

// The nation whose capital alone builds this flagship; empty for any other class.
std::string_view YardFlagshipOwner(std::string_view classId);

// Whether ships of this class are built in the port's part of the world.
bool YardRegionAllows(const PortData& port, const ShipClass& shipClass);
bool YardSells(const PortData& port, const ShipClass& shipClass, int maxTier);

void RebuildYard(const WorldSim& sim, PortState& state);
// Rebuilds the yard's list if the port's level has changed since it was built.
void EnsureYard(const WorldSim& sim, PortState& state);

}  // namespace Korvane
