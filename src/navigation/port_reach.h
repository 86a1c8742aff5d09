// The waters of a port: the approach zone within which a fleet has reached it, and the heading on
// which one leaves. A fleet behind a headland or in the next bay is near, but has not arrived.
#pragma once

#include "core/vector.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace Korvane {

class WorldMap;
struct PortData;

// Works out each port's zone and exit once, on first use. Safe on any thread.
class PortReach {
public:
    static constexpr float LeaveAnchorKm = 12.0f;

    explicit PortReach(const WorldMap& map) : grid(map) {}

    // Map units between two points, the short way round the world.
    static float DistUnits(Vec2 a, Vec2 b);

    // Whether a fleet running out of a port has gone far enough to drop anchor.
    static bool LeaveLimitReached(Vec2 from, Vec2 position);

    // Within `radius` of the dock or the town, and a short sail from the dock.
    bool InZone(const PortData& port, Vec2 position, float radius) const;

    // The zone's size, or -1 for a dock so far inland that the radius alone decides.
    int ZoneCells(const PortData& port, float radius) const;

    // The port's own exit heading, or else the bearing with the most open water.
    float ExitHeading(const PortData& port) const;

private:
    using Zone = std::optional<std::unordered_set<int>>;

    const Zone& ZoneOf(const PortData& port, float radius) const;

    const WorldMap& grid;
    mutable std::mutex gate;
    mutable std::map<std::pair<std::string, int>, Zone> zones;  // by id and tenths of the radius
    mutable std::map<std::string, float> exitAuto;
};

}  // namespace Korvane
