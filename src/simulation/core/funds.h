// The cut of every payment that develops the port, and the cut of profits that the crown keeps.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;
struct Captain;
struct PortData;

inline constexpr double PortFundShare = 0.01;
inline constexpr double NationProfitShare = 0.01;

// When 0 or more, the share that free traders pay in place of NationProfitShare.
inline double BotNationShare = -1;

// Books a sum paid in a port: its share goes to the development fund and to the payer's influence.
void PortFund(WorldSim& sim, const Captain& payer, const PortData& port, double sum);

// Books a trading profit: its share goes to the treasury of the captain's nation.
void NationFund(WorldSim& sim, const Captain& captain, double profit);

// The `count` largest development funds and the smallest one, as a line of a report.
std::string PortFundTop(const WorldSim& sim, int count);

}  // namespace Korvane
