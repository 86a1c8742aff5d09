// Money spent in a port is booked to the payer's nation and fades slowly. A nation whose money
// dominates a rich port flies its flag there, and the port is then taxed as that nation's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

inline constexpr double InflWindowDays = 4320;
inline constexpr double InflThreshold = 10'000'000;
inline constexpr double InflFlagDays = 4320;

struct InflShare {
    std::string nation;
    double percent = 0;
};

// The nation that a captain's money counts for: a caravan's is its owner's.
std::string BookingNation(const Captain& captain);

// Books `value` to the account of the captain's nation in that port.
void Infl(WorldSim& sim, const Captain& captain, const PortData& port, double value);

// Each nation's share of the port's accounts, largest first.
std::vector<InflShare> InflShares(const WorldSim& sim, const PortData& port);

// Decides again the flag of every port whose flag has run out, or that has none.
void InflUpdate(WorldSim& sim);

// Runs InflUpdate, then describes the accounts and flags in one line.
std::string InflSummary(WorldSim& sim);

}  // namespace Korvane
