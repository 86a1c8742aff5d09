// A closed loop of sea points round an island. A position on it is in km from its first point.
#pragma once

#include "navigation/course.h"

#include <optional>
#include <vector>

namespace Korvane {

class WorldMap;

class IslandRing {
public:
    struct Projection {
        float km = 0.0f;  // from the point that was projected
        float position = 0.0f;
        Vec2 point{};
    };

    // Takes at least three points, the first not repeated.
    IslandRing(int islandCells, Course points);

    int Cells() const { return cells; }
    const Course& Points() const { return pts; }
    float Length() const { return cumulativeKm.back(); }

    // Whether the ring's bounding box meets that of the line a-b.
    bool NearLine(Vec2 a, Vec2 b) const;
    bool Contains(Vec2 point) const;

    // The fractions of the line a-b at which it crosses the ring, ascending.
    std::vector<float> Cross(Vec2 a, Vec2 b) const;

    // The nearest point of every side, nearest first.
    std::vector<Projection> Project(Vec2 point) const;

    // The nearest place on the ring that a clear line leads to from `point`.
    std::optional<Projection> Access(const WorldMap& grid, Vec2 point) const;

    Vec2 PointAt(float position) const;

    // The way along the ring between two positions, both ends included.
    Course Arc(float from, float to, bool forward) const;

private:
    bool Near(Vec2 point) const;
    Vec2 After(std::size_t index) const { return pts[(index + 1) % pts.size()]; }

    int cells;
    Course pts;
    std::vector<float> sideKm;
    std::vector<float> cumulativeKm;  // one more than the points; the last is the length
    Vec2 centre{};                    // of the bounding box
    Vec2 halfSize{};
};

}  // namespace Korvane
