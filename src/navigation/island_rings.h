// Takes a straight course round the islands in its way, along the rings drawn about them.
// The rings never change after parsing, so any thread may use them.
#pragma once

#include "navigation/course.h"
#include "navigation/island_ring.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class WorldMap;

struct RingRoute {
    Course route;      // the waypoints after the start
    std::string info;  // the rings that it rounds
};

class IslandRings {
public:
    using ArcCheck = std::function<bool(const Course& arc)>;

    // Reads lines of "size;column:row,column:row,...". A line with fewer than three points is
    // skipped; a malformed number ends the table there.
    static IslandRings Parse(std::string_view table);

    const std::vector<IslandRing>& All() const { return rings; }

    // None when no ring is in the way, when `arcOk` refuses both ways round one, or when land
    // without a ring blocks the result.
    std::optional<RingRoute> TryRoute(const WorldMap& grid, Vec2 start, Vec2 goal,
                                      const ArcCheck& arcOk = {}) const;

private:
    std::vector<IslandRing> rings;
};

}  // namespace Korvane
