// A throw-away world for the self-tests and reports. Its real time stands still but for Run and its
// routes are searched inline, so that a seed always gives the same figures.
#pragma once

#include "core/clock.h"
#include "simulation/core/world_sim.h"

namespace Korvane {

struct Sandbox {
    // Loads the packaged chart, and throws when that fails. The world has no fleets yet.
    explicit Sandbox(int seed = SimSeed);

    void Run(double gameDays);
    // Throws when there is no such port.
    const PortData& PortOf(std::string_view id) const;

    ManualClock realTime;
    WorldSim sim;
};

// A Portuguese captain who is in no world, with a fully manned ship of each class.
Captain TestCaptain(std::string id, std::initializer_list<std::string_view> classes);

// Game days for a straight distance, with the usual allowance for detours.
float LegDays(const Captain& captain, float distance);

// 0 to 3: below 1000, 3000 and 7000, and beyond.
int DistanceBand(double distance);

}  // namespace Korvane
