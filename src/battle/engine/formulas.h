// Small formulas that the engine's rules share. Skills run from 0.3, a novice, to 1.2.
#pragma once

#include <cstdint>
#include <string_view>

namespace Korvane::Battle {

struct BattleTime;

constexpr double NoviceSkill = 0.3;
constexpr double MasterSkill = 1.2;

// 0 for a novice, 1 for a master.
double SkillNorm(double skill);

// -1 at skill 0, flat around 0.5, and 1 at skill 1.
double SkillCurve(double skill);
double SkillMul(double skill, double gain);

// Repeatable noise in [0, 1), which leaves the run's generator alone.
double Hash01(int a, int b, int c);
// The first half of that hash: the three numbers stirred into one.
std::uint32_t Stir(int a, int b, int c);
// Noise for one ship about another, which holds for `windowS` and then changes.
double WindowHash(int ownId, int otherId, double clockS, double windowS);

// How long a ball flies.
double FlightS(double distanceM, double slow);
double ElevDeg(double distanceM);

// How far the wind is above the strength at which oars begin to suffer, 0 to 1.
double SeaExcess(const BattleTime& tuning);

// From `least` for a wrecked hull, smoothly up to 1 for a sound one.
double FloodFactor(float structure, float structMax, float least);

// The range at which captains mean to fight with a gun, and the range at which it can fire.
double EffRangeM(std::string_view gunId);
double GunRangeM(std::string_view gunId);

// The share of her top speed that a ship makes at this angle off the wind.
double PolarMul(double angleDeg, bool lateen);
// The share that the wind's strength allows.
double WindDrive(double windStrength);

}  // namespace Korvane::Battle
