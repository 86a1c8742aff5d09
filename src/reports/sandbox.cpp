/*
 * Builds the worlds and captains that the reports and self-tests run on, and holds their shared
 * measures of distance. Sandboxes share one chart, loaded at first use, but have their own world
 * and clock; Run moves that clock and the world forward together.
 */
#include "reports/sandbox.h"

#include "core/files.h"
#include "model/capacities.h"
#include "model/crew.h"
#include "navigation/chart.h"
#include "navigation/work_clock.h"
#include "simulation/core/market_tables.h"
#include "simulation/core/pace.h"
#include "simulation/core/tick.h"
#include "simulation/shipping/shipping_state.h"

#include <stdexcept>

namespace Korvane {
namespace {

constexpr float TickSeconds = 1;

const ChartPtr& PackagedChart() {
    // If loading throws, the static stays unset and the next call tries again.
    static const ChartPtr chart = [] {
        const auto loaded = LoadChart(
            AssetsFolder(), {.finder = {.GoalCacheMax = 128, .clock = &WorkClock::Shared()}});
        loaded->lanes.AwaitBuild();
        return loaded;
    }();
    return chart;
}

}  // namespace

Sandbox::Sandbox(int seed) : sim(PackagedChart(), seed) {
    // The world keeps a pointer to this member, so a Sandbox must stay where it was built.
    sim.clock.real = &realTime;
    sim.shipping->tasks = &TaskPool::Inline();
}

void Sandbox::Run(double gameDays) {
    // Goes in whole ticks, so it may pass the end by part of one.
    for (const double end = Now(sim) + gameDays; Now(sim) < end;) {
        realTime.Advance(TickSeconds);
        Update(sim, TickSeconds);
    }
}

const PortData& Sandbox::PortOf(std::string_view id) const {
    const PortData* port = Port(sim, id);
    if (!port) throw std::runtime_error("The chart has no port " + std::string(id) + ".");
    return *port;
}

Captain TestCaptain(std::string id, std::initializer_list<std::string_view> classes) {
    Captain captain;
    captain.id = std::move(id);
    captain.culture = "portuguese";
    for (const std::string_view cls : classes) {
        Ship& ship = *captain.ships.emplace_back(std::make_shared<Ship>());
        ship.cls = cls;
        ship.crew = CrewCapOf(ship);
    }
    return captain;
}

float LegDays(const Captain& captain, float distance) {
    return distance * DetourFactor / (SpeedMul(captain) * BaseKmS * DayLenSec);
}

int DistanceBand(double distance) {
    // Counts the limits reached: 3000 gives 1 + 1 + 0 = 2.
    return (distance >= 1000) + (distance >= 3000) + (distance >= 7000);
}

}  // namespace Korvane
