/*
 * Measures and walks a closed loop of points. The constructor works out the running length at each
 * point and a bounding box, and the queries read these without changing them. Positions link the
 * queries: Project and Access turn a point into a position on the loop, and PointAt and Arc turn
 * positions back into points.
 */
#include "navigation/island_ring.h"

#include "model/geo_math.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace Korvane {
namespace {

constexpr float BoxMargin = 1.0f;
constexpr int AccessTries = 24;
constexpr float Parallel = 1e-12f;
constexpr float ShortestSideKm = 1e-9f;

}  // namespace

IslandRing::IslandRing(int islandCells, Course points)
    : cells(islandCells), pts(std::move(points)), cumulativeKm{0.0f} {
    Vec2 unwrapped = pts.front();
    Vec2 least = unwrapped;
    Vec2 most = unwrapped;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        sideKm.push_back(Nav::Km(pts[i], After(i)));
        cumulativeKm.push_back(cumulativeKm.back() + sideKm.back());
        // The box grows from the summed steps between neighbours, not from raw coordinates, so
        // centre has to be compared with other points through GeoMath::Delta.
        unwrapped += GeoMath::Delta(pts[i], After(i));
        least = glm::min(least, unwrapped);
        most = glm::max(most, unwrapped);
    }
    centre = (least + most) / 2.0f;
    halfSize = (most - least) / 2.0f + BoxMargin;
}

bool IslandRing::Near(Vec2 point) const {
    const Vec2 apart = glm::abs(GeoMath::Delta(centre, point));
    return apart.x <= halfSize.x && apart.y <= halfSize.y;
}

bool IslandRing::NearLine(Vec2 a, Vec2 b) const {
    const Vec2 halfLine = GeoMath::Delta(a, b) / 2.0f;
    const Vec2 apart = glm::abs(GeoMath::Delta(a, centre) - halfLine);
    const Vec2 reach = halfSize + glm::abs(halfLine) + BoxMargin;
    return apart.x <= reach.x && apart.y <= reach.y;
}

// Counts the sides that a ray going east from the point crosses.
bool IslandRing::Contains(Vec2 point) const {
    if (!Near(point)) {
        return false;
    }
    bool inside = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 from = GeoMath::Delta(point, pts[i]);
        const Vec2 to = GeoMath::Delta(point, After(i));
        // An end level with the point counts as below, so a ring that passes through the ray at a
        // corner is counted once. The test also keeps the divisor from being zero.
        if ((from.y > 0.0f) != (to.y > 0.0f) &&
            from.x - from.y * (to.x - from.x) / (to.y - from.y) > 0.0f) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<float> IslandRing::Cross(Vec2 a, Vec2 b) const {
    const Vec2 line = GeoMath::Delta(a, b);
    std::vector<float> fractions;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 from = GeoMath::Delta(a, pts[i]);
        const Vec2 to = GeoMath::Delta(a, After(i));
        const Vec2 side = GeoMath::Delta(pts[i], After(i));
        const float skew = Korvane::Cross(line, side);
        const bool straddles =
            (Korvane::Cross(line, from) > 0.0f) != (Korvane::Cross(line, to) > 0.0f);
        if (!straddles || std::abs(skew) < Parallel) {
            continue;
        }
        // The straddle test takes a-b as endless, so the range check below is what keeps the
        // crossing between a and b. With line (10, 0) and a side from (4, -2) to (4, 3), this
        // gives 20 / 50 = 0.4.
        const float fraction = Korvane::Cross(from, side) / skew;
        if (fraction >= 0.0f && fraction <= 1.0f) {
            fractions.push_back(fraction);
        }
    }
    std::ranges::sort(fractions);
    return fractions;
}

std::vector<IslandRing::Projection> IslandRing::Project(Vec2 point) const {
    std::vector<Projection> projections;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto [fraction, nearest] = Nav::NearestOnSegment(point, pts[i], After(i));
        projections.push_back(
            {Nav::Km(point, nearest), cumulativeKm[i] + sideKm[i] * fraction, nearest});
    }
    std::ranges::stable_sort(projections, {}, &Projection::km);
    return projections;
}

std::optional<IslandRing::Projection> IslandRing::Access(const WorldMap& grid, Vec2 point) const {
    const std::vector<Projection> projections = Project(point);
    for (const Projection& projection : projections | std::views::take(AccessTries)) {
        if (Nav::LineScan(grid, point, projection.point).clear) {
            return projection;
        }
    }
    return std::nullopt;
}

Vec2 IslandRing::PointAt(float position) const {
    const float km = Repeat(position, Length());
    std::size_t side = 0;
    // A corner belongs to the side that starts there. With points at km 0, 100 and 250, position
    // 130 falls on side 1 at 30 / 150 = 0.2.
    while (side + 1 < pts.size() && cumulativeKm[side + 1] <= km) {
        ++side;
    }
    const float fraction =
        sideKm[side] < ShortestSideKm ? 0.0f : (km - cumulativeKm[side]) / sideKm[side];
    return Nav::PointBetween(pts[side], After(side), fraction);
}

Course IslandRing::Arc(float from, float to, bool forward) const {
    const auto kmAlong = [&](float position) {
        return Repeat(forward ? position - from : from - position, Length());
    };
    std::vector<std::pair<float, std::size_t>> passed;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Leaves out a corner that coincides with either end, since PointAt adds both ends. On a
        // 300 km ring with corners at 0, 100 and 250, going from 80 to 120 passes 100 forward, and
        // 0 then 250 backward.
        if (const float km = kmAlong(cumulativeKm[i]); km > 0.0f && km < kmAlong(to)) {
            passed.emplace_back(km, i);
        }
    }
    std::ranges::sort(passed);
    Course arc{PointAt(from)};
    for (const auto& [km, index] : passed) {
        arc.push_back(pts[index]);
    }
    arc.push_back(PointAt(to));
    return arc;
}

}  // namespace Korvane
