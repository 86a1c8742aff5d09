// What it costs to keep a fleet: wages, provisions, the tax on a trader's wealth, and harbour dues.
#pragma once

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

inline constexpr float WageMul = 1;
inline constexpr double WealthTax = 0.008;  // a day, of a free trader's gold above the allowance
inline constexpr int WealthAllowance = 15000;

inline bool DuesOn = false;

float WagePerDay(const Captain& captain);

// Charges a trader or a caravan for `dayDt` game days.
void PayWages(WorldSim& sim, Captain& trader, float dayDt);

// Feeds the crews. The stock may go below nothing; what follows from that is up to the caller.
void EatProvisions(Captain& captain, float seaDays);
// The same with his fleet's DailyRations given, for a caller that keeps them.
void EatProvisions(Captain& captain, float seaDays, float dailyRations);

// Takes the whole gold out of a running cost, leaving its fraction. A purse never goes below 0.
void ChargeAccrued(Captain& captain, float& accrued);

// The fee for putting in at a port; 0 while dues are off.
int Dues(const Captain& captain, const PortData& port);
void PayDues(WorldSim& sim, Captain& captain, const PortData& port);

}  // namespace Korvane
