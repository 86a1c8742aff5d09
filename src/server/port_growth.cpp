/*
 * Turns each port's size and development fund into a level, and builds the lines that report
 * levels, flags and a governor's figures. GrowPorts stores the levels in sim.ServerLevel and
 * LevelsLine merely copies them, so GrowPorts must run first, and again once the funds have
 * changed. GovernorLine works out its DevStatus afresh from the fund, which may already have
 * passed a bound that the stored level has not.
 */
#include "server/port_growth.h"

#include "core/format.h"
#include "simulation/core/inflation.h"
#include "simulation/core/port_size.h"
#include "simulation/core/shipyard_stock.h"
#include "simulation/core/world_sim.h"

namespace Korvane::Server {
namespace {

// The development, in gold, at which each level begins.
constexpr std::array<double, MaxPortLevel> LevelFrom{0, 5'000, 25'000, 100'000};

// A village begins at the first level, a city at the second and a capital at the third.
double Development(const WorldSim& sim, const PortData& port) {
    const PortState* state = sim.stateOfPort[port.index];
    // The size counts as gold already spent: a city with 21'000 in its fund stands at 26'000,
    // which is level 3. A port without a state has a fund of 0.
    return BySize(port, LevelFrom[2], LevelFrom[1], LevelFrom[0]) + (state ? state->devFund : 0);
}

int LevelAt(double development) {
    // Counts the bounds that are not above the development, so a bound belongs to the level it
    // opens: 4'999 gives 1 and 5'000 gives 2.
    return static_cast<int>(std::ranges::upper_bound(LevelFrom, development) - LevelFrom.begin());
}

std::string Progress(double development) {
    const int level = LevelAt(development);
    // Levels count from 1 but the array from 0, so LevelFrom[level] is where the next level
    // begins. At 7'500 the level is 2 and LevelFrom[2] is 25'000, which leaves 17'500 to go. The
    // top level must return here, as it has no next bound to read.
    if (level >= MaxPortLevel) return "Fully developed";
    return Format("{0:0} more gold to level {1}", std::ceil(LevelFrom[level] - development),
                  level + 1);
}

// What lies in its warehouses, at catalogue prices.
double Wealth(const PortState& state) {
    double wealth = 0;
    for (const GoodDef& good : Eco::Goods()) {
        wealth += state.stock[good] * good.price;
    }
    return Round(wealth);
}

}  // namespace

void GrowPorts(WorldSim& sim) {
    for (const PortData& port : sim.ports) {
        sim.ServerLevel[port.id] = LevelAt(Development(sim, port));
    }
    InflUpdate(sim);
}

Wire::PortLevels LevelsLine(const WorldSim& sim) {
    return {{sim.ServerLevel.begin(), sim.ServerLevel.end()}};
}

Wire::PortFlags FlagsLine(const WorldSim& sim) {
    Wire::PortFlags line;
    for (const PortData& port : sim.ports) {
        // A port without an entry in flagOf flies its owner's flag.
        const PortFlag* flag = Find(sim.inflation.flagOf, port.id);
        line.nations.emplace_back(port.id, flag ? flag->nation : port.owner);
    }
    return line;
}

Wire::Governor GovernorLine(WorldSim& sim, const PortData& port) {
    const PortState& state = State(sim, port);
    Wire::Governor line{.PortId = port.id,
                        .DevLevel = PortLevel(sim, port),
                        .Treasury = Round(state.devFund),
                        .Wealth = Wealth(state),
                        .DevStatus = Progress(Development(sim, port))};
    for (const InflShare& share : InflShares(sim, port)) {
        line.Infl.emplace_back(share.nation, static_cast<float>(share.percent));
    }
    return line;
}

}  // namespace Korvane::Server
