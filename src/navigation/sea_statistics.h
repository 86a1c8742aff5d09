// What a course is like in a given month: its usual waves and winds, and from those how long a
// fleet takes over it and how near its limits it comes. Safe on any thread.
#pragma once

#include "navigation/course.h"
#include "navigation/lane_net.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

class WorldMap;
struct Captain;

// All that planning needs to know of a fleet.
struct ShipProfile {
    float rating = 0.6f;  // seaworthiness of the weakest ship
    float speedMul = 1.0f;
    bool oared = false;   // every ship is
    bool lateen = false;  // every ship is
    bool operator==(const ShipProfile&) const = default;
};

namespace SeaRoutes {

inline constexpr float PerDayKm = 136.0f;  // at speed and wind factors of 1

ShipProfile ProfileOf(const Captain& captain);

// Equal for fleets that the planner would treat alike, as in "0.75s1.0d40".
std::string ProfileKey(const ShipProfile& profile, float provisionDays);

// A piece of a course, sampled on four days of the month.
struct Stretch {
    float len = 0.0f;      // km
    float hMean = 0.0f;    // mean wave height, which slows a fleet
    float hDanger = 0.0f;  // mean of the two highest, which endangers it
    float wSail = 0.0f;    // wind factor of a square rig
    float wLat = 0.0f;     // of a lateen rig
    float wOar = 0.0f;     // of oars
};

// Edge-month statistics.
using EM = std::vector<Stretch>;

struct Crossing {
    float days = 0.0f;
    float ratio = 0.0f;  // the worst waves met, as a share of what the fleet can take
};

// Months run from 1 to 12.
EM BuildEM(const WorldMap& grid, const Course& course, int month);
Crossing EvalEM(const EM& statistics, const ShipProfile& profile);

// Remembers the statistics of each lane and month, which are costly to sample.
class LaneStatistics {
public:
    explicit LaneStatistics(const WorldMap& map) : grid(map) {}

    const EM& Stat(const LaneNet::Edge& edge, int month) const;
    Crossing Eval(const LaneNet::Edge& edge, int month, const ShipProfile& profile) const;

private:
    const WorldMap& grid;
    mutable std::mutex lock;
    mutable std::map<std::pair<const LaneNet::Edge*, int>, EM> cache;
};

}  // namespace SeaRoutes
}  // namespace Korvane
