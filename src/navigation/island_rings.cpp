/*
 * Parses closed rings of points and leads a straight course round those that hold land in its way.
 * TryRoute grows a RingWalk from the start: each pass cuts the straight line to the goal into the
 * stretches inside rings, passes over those that are clear from gate to gate, and follows the
 * shorter permitted arc round the first that is not. The next pass starts from where that arc
 * ended. The course counts only if LegsClear accepts it with the goal added.
 */
#include "navigation/island_rings.h"

#include "core/format.h"
#include "core/log.h"
#include "core/parse.h"
#include "core/text.h"
#include "navigation/world_map.h"

#include <algorithm>

namespace Korvane {
namespace {

// Allows eight islands and a last pass that finds the way open, or nine when the ninth ring holds
// the goal.
constexpr int MostPasses = 9;
constexpr float JustLeftFraction = 0.001f;  // crossings this near the start are the way we came
constexpr float RingClearance = 10.0f;
constexpr float ShortestTestedLegKm = 0.5f;

// A stretch of the straight line that lies inside a ring.
struct Interval {
    // Points into the list that IslandRings holds; begin and end are fractions of the line from
    // the walk's position to the goal.
    const IslandRing* ring = nullptr;
    float begin = 0.0f;
    float end = 0.0f;
    bool startsInside = false;
    bool endsInside = false;
};

// Where a course joins a ring and where it leaves it.
struct Gates {
    IslandRing::Projection entry;
    IslandRing::Projection exit;
};

Course ParsePoints(std::string_view text) {
    Course points;
    for (const auto& point : Split(text, ',')) {
        const auto numbers = Split(point, ':');
        // The at calls throw when a point lacks its row, which Parse takes as damage and stops at.
        points.push_back(WorldMap::CentreOf({ParseInt(numbers.at(0)), ParseInt(numbers.at(1))}));
    }
    return points;
}

void AddIntervals(const IslandRing& ring, Vec2 from, Vec2 goal, bool justRounded,
                  std::vector<Interval>& intervals) {
    std::vector<float> bounds = ring.Cross(from, goal);
    if (justRounded) {
        // The walk now stands on this ring, so rounding may put it on either side and give a
        // crossing near 0. Without this the ring could be met again at once.
        std::erase_if(bounds, [](float fraction) { return fraction <= JustLeftFraction; });
    }
    const bool startsInside = !justRounded && ring.Contains(from);
    const bool endsInside = ring.Contains(goal);
    if (startsInside) {
        bounds.insert(bounds.begin(), 0.0f);
    }
    if (endsInside) {
        bounds.push_back(1.0f);
    }
    if (bounds.size() % 2 != 0) {  // the line only grazes the ring
        return;
    }
    // Bounds pair up as way in and way out. A start inside with one crossing at 0.2 gives 0 to
    // 0.2; a goal inside with one at 0.4 gives 0.4 to 1.
    for (std::size_t i = 0; i < bounds.size(); i += 2) {
        intervals.push_back({&ring, bounds[i], bounds[i + 1], startsInside && i == 0,
                             endsInside && i + 2 == bounds.size()});
    }
}

std::vector<Interval> Intervals(const std::vector<IslandRing>& rings, Vec2 from, Vec2 goal,
                                const IslandRing* justRounded) {
    std::vector<Interval> intervals;
    for (const IslandRing& ring : rings) {
        if (ring.NearLine(from, goal)) {
            AddIntervals(ring, from, goal, &ring == justRounded, intervals);
        }
    }
    std::ranges::stable_sort(intervals, {}, &Interval::begin);
    return intervals;
}

// None when an end that lies inside the ring has no clear line to it.
std::optional<Gates> GatesOf(const WorldMap& grid, const Interval& interval, Vec2 from, Vec2 goal) {
    const IslandRing& ring = *interval.ring;
    const auto nearest = [&](float fraction) {
        return ring.Project(Nav::PointBetween(from, goal, fraction)).front();
    };
    // A crossing is already at the ring, so its nearest point will do; an end inside may have land
    // between it and the ring and needs a clear line.
    const auto entry = interval.startsInside ? ring.Access(grid, from) : nearest(interval.begin);
    const auto exit = interval.endsInside ? ring.Access(grid, goal) : nearest(interval.end);
    if (!entry || !exit) {
        return std::nullopt;
    }
    return Gates{*entry, *exit};
}

bool LandInTheWay(const WorldMap& grid, const Interval& interval, const Gates& gates, Vec2 from,
                  Vec2 goal) {
    const Vec2 a = interval.startsInside ? from : gates.entry.point;
    const Vec2 b = interval.endsInside ? goal : gates.exit.point;
    const float endZone = interval.startsInside || interval.endsInside ? Nav::EndZone : 0.0f;
    return !Nav::LineScan(grid, a, b, Nav::Clearance, endZone).clear;
}

std::optional<Course> ShorterArc(const IslandRing& ring, const Gates& gates,
                                 const IslandRings::ArcCheck& arcOk) {
    std::optional<Course> shorter;
    for (const bool forward : {true, false}) {
        Course arc = ring.Arc(gates.entry.position, gates.exit.position, forward);
        // The length is compared first, so arcOk is asked only about an arc that would win. If the
        // forward arc is refused, the backward one may be taken at whatever length.
        if ((!shorter || Nav::PolyKm(arc) < Nav::PolyKm(*shorter)) && (!arcOk || arcOk(arc))) {
            shorter = std::move(arc);
        }
    }
    return shorter;
}

bool LegsClear(const WorldMap& grid, const Course& path) {
    const auto blocked = [&](Vec2 a, Vec2 b) {
        // Joining arcs to the course can leave points almost on top of each other, and such short
        // legs are passed unscanned.
        return Nav::Km(a, b) > ShortestTestedLegKm &&
               !Nav::LineScan(grid, a, b, RingClearance).clear;
    };
    return std::ranges::adjacent_find(path, blocked) == path.end();
}

// The course so far, growing by one island at a time.
struct RingWalk {
    enum class Outcome { Rounded, Finished, Failed };

    Outcome RoundNextIsland(const std::vector<IslandRing>& rings, const WorldMap& grid, Vec2 goal,
                            const IslandRings::ArcCheck& arcOk) {
        const Vec2 from = path.back();
        for (const Interval& interval : Intervals(rings, from, goal, lastRing)) {
            const auto gates = GatesOf(grid, interval, from, goal);
            if (gates && !LandInTheWay(grid, interval, *gates, from, goal)) {
                continue;
            }
            const auto arc = gates ? ShorterArc(*interval.ring, *gates, arcOk) : std::nullopt;
            if (!arc) {
                return Outcome::Failed;
            }
            path.insert(path.end(), arc->begin(), arc->end());
            names.push_back(Format("ring({0} cells{1})", interval.ring->Cells(),
                                   interval.endsInside ? ", port" : ""));
            lastRing = interval.ring;
            // For a goal inside the ring, the arc ends where a clear line leads to it, so nothing
            // is left to round. Otherwise the walk has moved, and the remaining intervals belong
            // to the old line.
            return interval.endsInside ? Outcome::Finished : Outcome::Rounded;
        }
        return Outcome::Finished;
    }

    Course path;
    std::vector<std::string> names{};
    const IslandRing* lastRing = nullptr;
};

}  // namespace

IslandRings IslandRings::Parse(std::string_view table) {
    IslandRings parsed;
    try {
        for (const auto& line : Split(table, '\n')) {
            const auto fields = Split(line, ';');
            if (fields.size() < 2) {
                continue;
            }
            const int cells = ParseInt(fields[0]);
            if (Course points = ParsePoints(fields[1]); points.size() > 2) {
                parsed.rings.emplace_back(cells, std::move(points));
            }
        }
    } catch (const std::exception& error) {
        Log::Warn("[Navigator] the island rings are damaged after ring {0}: {1}",
                  parsed.rings.size(), error.what());
    }
    return parsed;
}

std::optional<RingRoute> IslandRings::TryRoute(const WorldMap& grid, Vec2 start, Vec2 goal,
                                               const ArcCheck& arcOk) const {
    RingWalk walk{.path = {start}};
    auto outcome = RingWalk::Outcome::Rounded;
    for (int pass = 0; pass < MostPasses && outcome == RingWalk::Outcome::Rounded; ++pass) {
        outcome = walk.RoundNextIsland(rings, grid, goal, arcOk);
    }
    // The goal goes in before LegsClear so that the last leg is checked too. Without names no ring
    // was rounded, and there is nothing to add to the straight line.
    walk.path.push_back(goal);
    if (outcome != RingWalk::Outcome::Finished || walk.names.empty() ||
        !LegsClear(grid, walk.path)) {
        return std::nullopt;
    }
    return RingRoute{Nav::Smooth(grid, walk.path, Nav::ShortLookAhead), Join(walk.names, " + ")};
}

}  // namespace Korvane
