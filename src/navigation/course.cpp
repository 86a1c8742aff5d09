/*
 * Measures courses and tests straight lines against the land of the navigation grid. Clear samples
 * both sides of a line and then walks the cells under it, so that a leg does not clip a corner;
 * LineScan goes by samples alone and reports distances in km. Smooth uses Clear to cut needless
 * waypoints out of a path. Clear wants points that are already unwrapped, which Smooth sees to,
 * while LineScan finds the short way itself.
 */
#include "navigation/course.h"

#include "core/maths.h"
#include "model/geo_math.h"
#include "navigation/world_map.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Nav {
namespace {

constexpr float KmPerDegree = 111.32f;
constexpr float SampleSpacing = 4.0f;  // map units between the samples of a line
constexpr float ShortestLine = 0.001f;
constexpr float SamePointSquared = 0.01f;

// Counts the gaps, not the points: 10 units give 3 gaps, and a loop from 0 through the count
// visits 4 points. It is at least 1, so ShareOf does not divide by zero.
int SampleCount(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / SampleSpacing)));
}

float ShareOf(int index, int count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

// A quarter turn of the line, scaled to the margin: (3, 4) of length 5 with margin 14 gives
// (-11.2, 8.4). The length must not be zero, so callers deal with the shortest lines first.
Vec2 SideOffset(Vec2 line, float length, float margin) {
    return Vec2(-line.y / length, line.x / length) * margin;
}

int CellOf(double coordinate) {
    // Floor sends a coordinate just below zero to cell -1, where a plain cast would give 0.
    return static_cast<int>(std::floor(coordinate / WorldMap::Cell));
}

// Samples can step over the corner of a land cell, so this visits every cell under the line.
bool TouchesLand(const WorldMap& grid, Vec2 a, Vec2 b) {
    constexpr double Grazing = 0.02;  // a near miss counts, since a fleet's position is rounded
    if (a.x > b.x) {
        std::swap(a, b);
    }
    const double width = b.x - a.x;
    const auto heightAt = [&](double x) {
        // Held to the line's ends, so the first and last columns do not look at rows beyond where
        // it stops.
        return a.y + (b.y - a.y) * std::clamp((x - a.x) / width, 0.0, 1.0);
    };
    const int lowestRow = std::clamp(CellOf(std::min(a.y, b.y)), 0, WorldMap::GridH - 1);
    const int highestRow = std::clamp(CellOf(std::max(a.y, b.y)), 0, WorldMap::GridH - 1);
    for (int column = CellOf(a.x); column <= CellOf(b.x); ++column) {
        const double west = static_cast<double>(column) * WorldMap::Cell;
        const double entry = width > 0.0 ? heightAt(west - Grazing) : a.y;
        const double exit = width > 0.0 ? heightAt(west + WorldMap::Cell + Grazing) : b.y;
        const int firstRow = std::max(lowestRow, CellOf(std::min(entry, exit) - Grazing));
        const int lastRow = std::min(highestRow, CellOf(std::max(entry, exit) + Grazing));
        for (int row = firstRow; row <= lastRow; ++row) {
            if (grid.Land({WorldMap::WrapColumn(column), row})) {
                return true;
            }
        }
    }
    return false;
}

// The path with x running on past the seam instead of jumping.
Course Unwrapped(const Course& path) {
    Course unwrapped = path;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // A step from 5 units before the seam to 5 past it adds 10 to x, rather than falling back
        // by nearly the world's width.
        unwrapped[i].x = unwrapped[i - 1].x + GeoMath::WrapDx(path[i].x - path[i - 1].x);
    }
    return unwrapped;
}

}  // namespace

Vec2 PointBetween(Vec2 from, Vec2 to, float fraction) {
    const Vec2 point = from + GeoMath::Delta(from, to) * fraction;
    return {WorldMap::WrapX(point.x), point.y};
}

float Km(Vec2 a, Vec2 b) {
    const Vec2 degrees = GeoMath::Delta(a, b) * GeoMath::UnitDeg;
    const double meanLat = GeoMath::LatOfY((a.y + b.y) / 2.0f);
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 55.66 km,
    // while a degree north stays 111.32.
    const double east = std::cos(Radians(meanLat)) * (degrees.x * KmPerDegree);
    const double north = degrees.y * KmPerDegree;
    return static_cast<float>(std::sqrt(east * east + north * north));
}

float PolyKm(const Course& course) {
    float km = 0.0f;
    for (std::size_t i = 1; i < course.size(); ++i) {
        km += Km(course[i - 1], course[i]);
    }
    return km;
}

SegmentPoint NearestOnSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 segment = GeoMath::Delta(a, b);
    const float lengthSquared = LengthSquared(segment);
    // The projection on a-b, held to the segment: for a (0, 0), b (10, 0) and a point (13, 4) it
    // is 1.3, cut to 1, so the answer is b. A segment of almost no length gives a, without
    // dividing.
    const float fraction = lengthSquared > ShortestLine * ShortestLine
                               ? Clamp01(Dot(GeoMath::Delta(a, point), segment) / lengthSquared)
                               : 0.0f;
    return {fraction, PointBetween(a, b, fraction)};
}

void AppendDistinct(Course& course, const Course& more) {
    for (const Vec2& point : more) {
        // Measured from the last point kept: after x 0, a point at 0.06 is dropped, but one at
        // 0.12 is more than 0.1 units away and stays.
        if (course.empty() || LengthSquared(point - course.back()) > SamePointSquared) {
            course.push_back(point);
        }
    }
}

Course StartingAt(Vec2 start, const Course& route) {
    Course course{start};
    course.insert(course.end(), route.begin(), route.end());
    return course;
}

bool Blocked(const WorldMap& grid, Vec2 point) {
    return grid.Land(WorldMap::CellAt(point));
}

bool Clear(const WorldMap& grid, Vec2 a, Vec2 b, float margin) {
    const Vec2 line = b - a;
    const float length = Length(line);
    if (length < ShortestLine) {
        return true;
    }
    const Vec2 side = SideOffset(line, length, margin);
    const int count = SampleCount(length);
    // Most lines that smoothing tries run over land somewhere, and long strides find it sooner.
    for (const int stride : {64, 8, 1}) {
        // The strides change how soon land is found, not the answer, as the last pass visits each
        // sample.
        for (int i = 0; i <= count; i += stride) {
            const Vec2 sample = a + line * ShareOf(i, count);
            if (Blocked(grid, sample + side) || Blocked(grid, sample - side)) {
                return false;
            }
        }
    }
    return !TouchesLand(grid, a, b);
}

Course Smooth(const WorldMap& grid, const Course& path, int lookAhead) {
    const Course points = Unwrapped(path);
    Course taut;
    std::size_t from = 0;
    while (from + 1 < points.size()) {
        std::size_t next = std::min(points.size() - 1, from + static_cast<std::size_t>(lookAhead));
        // Tries the farthest point first and steps back. The very next point is taken untested,
        // since that leg is the path's own, so each round moves on.
        while (next > from + 1 && !Clear(grid, points[from], points[next], Clearance)) {
            --next;
        }
        from = std::max(next, from + 1);
        taut.emplace_back(WorldMap::WrapX(path[from].x), path[from].y);
    }
    return taut;
}

int FreeRunKm(const WorldMap& grid, Vec2 from, float heading, int mostKm) {
    constexpr int ProbeStepKm = 4;
    const Vec2 direction = GeoMath::Compass(heading);
    int freeKm = 0;
    // Goes in whole steps: with mostKm 10 it probes at 4 and 8, so open water gives 8, and land at
    // the first probe gives 0.
    for (; freeKm + ProbeStepKm <= mostKm; freeKm += ProbeStepKm) {
        const Vec2 km = direction * static_cast<float>(freeKm + ProbeStepKm);
        if (grid.IsBlocked(from + GeoMath::KmToUnits(km.x, km.y, GeoMath::LatOfY(from.y)))) {
            break;
        }
    }
    return freeKm;
}

LineScanResult LineScan(const WorldMap& grid, Vec2 a, Vec2 b, float margin, float endZone) {
    const Vec2 line = GeoMath::Delta(a, b);
    const float km = Km(a, b);
    const float length = Length(line);
    LineScanResult scan{.freeKm = km};
    if (length < ShortestLine) {
        return scan;
    }
    const Vec2 side = SideOffset(line, length, margin);
    const int count = SampleCount(length);
    const float kmPerSample = km / static_cast<float>(count);
    int landSamples = 0;
    for (int i = 0; i <= count; ++i) {
        const float fraction = ShareOf(i, count);
        const Vec2 sample = a + line * fraction;
        const bool onLand = Blocked(grid, sample);
        landSamples += onLand ? 1 : 0;
        if (!scan.clear) {
            continue;
        }
        // On a line of 100 units with an end zone of 20, the sample at 8 is tested alone, but the
        // one at 48 also needs water on both sides. This lets a leg start or end close to shore.
        const bool needsRoom = length * std::min(fraction, 1.0f - fraction) > endZone;
        if (onLand ||
            (needsRoom && (Blocked(grid, sample + side) || Blocked(grid, sample - side)))) {
            scan.clear = false;
            // With 500 km over 25 gaps, a first obstacle at sample 7 gives 140 km. The loop then
            // goes on just to count land.
            scan.freeKm = kmPerSample * static_cast<float>(i);
        }
    }
    scan.landKm = kmPerSample * static_cast<float>(landSamples);
    return scan;
}

}  // namespace Korvane::Nav
