// One-line reports on a world that has run: how well needs are met, where money gathers, how busy
// the capitals are, and where the last tick spent its time. None ends in a line feed.
#pragma once

#include <string>

namespace Korvane {

class WorldSim;

std::string SaleDaysStat(const WorldSim& sim);
std::string NeedCover(const WorldSim& sim);
std::string CapitalTraffic(const WorldSim& sim);
std::string RegionFunds(const WorldSim& sim);
// The capitals that no nation holds when `major`, and else the others.
std::string CapitalFunds(const WorldSim& sim, bool major);
double PortFundTotal(const WorldSim& sim);
double NationTreasuryTotal(const WorldSim& sim);
std::string SecText(const WorldSim& sim);

}  // namespace Korvane
