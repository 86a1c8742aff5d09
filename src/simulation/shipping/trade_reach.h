// How far a fleet's trade may reach: by its captain's skills, by its provisions and by its hulls.
#pragma once

#include <string_view>

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

// Haggling limits how many region borders a leg may cross.
inline bool TradeSkillHops = true;
// Navigation opens rings of regions, in place of a radius round the port.
inline bool RegionReach = false;
inline float ProvMul = 1;  // stretches the reach of provisions

inline constexpr float NoRangeLimit = 1e9f;

// Haggling in points, to two decimals.
float TradeSkillPts(const Captain& captain);
// -1 for a beginner, who like everyone may still trade within a region.
int TradeSkillMaxHops(float tradeSkill);
// 99 when either is no region.
int RegionHops(std::string_view a, std::string_view b);
bool TradeHopOk(const Captain& captain, const PortData& from, const PortData& to);

float TradeRadius(const Captain& captain);
// The navigation level that opens a region, 1 to 5.
int RegLevel(std::string_view region);
// Whether a free trader's skills allow the leg.
bool TradeAllowed(const WorldSim& sim, const Captain& captain, const PortData& from,
                  const PortData& to);

// The longest leg that the fleet can be provisioned for, in sea days.
float SupplyReach(const Captain& captain);
// The longest leg that its least seagoing hull can make, in map units.
float RangeUnits(const Captain& captain);

}  // namespace Korvane
