// A throw-away world on the real chart, whose real time stands still but for Run. It has no fleets
// until the test adds some, or calls Init(sim) for the usual ones. Needs the target `baked`.
#pragma once

#include "core/clock.h"
#include "navigation/seat.h"
#include "simulation/core/world_sim.h"
#include "support/baked_chart.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class TestWorld {
public:
    explicit TestWorld(int seed = SimSeed, ChartPtr chart = BakedChart());

    // A new captain, docked in his nation's capital. His routes are planned inline.
    Seat& AddHuman(std::string_view nation = "portuguese");
    // A free trader of the top tier with one fluyt, who lies in that port.
    CaptainPtr AddTrader(std::string_view portId);

    // Moves a captain into a port at once, without dues, fame or a voyage.
    void Dock(Captain& captain, std::string_view portId);
    void PutToSea(Seat& seat, Vec2 position);

    // Ticks the world and its real time, in steps of `step` seconds.
    void Run(double seconds, float step = 1);
    void RunDays(double gameDays, float step = 1);

    // The toasts and popups that a seat was given since this was last called.
    std::vector<std::string> TakeNotices(const Seat& seat);

    // Both throw for an unknown id.
    const PortData& PortOf(std::string_view id) const;
    static const GoodDef& GoodOf(std::string_view id);

    ManualClock realTime;
    WorldSim sim;

private:
    std::map<const Seat*, std::vector<std::string>> notices;
};

}  // namespace Korvane
