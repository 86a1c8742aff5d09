// The geometry of the GUI pass: where the coordinates that a layer draws in lie on the screen.
#pragma once

#include "core/rect.h"
#include "core/vector.h"

namespace Korvane::Gui {

// An upright rectangle by its corners, the form in which overlap is cheap to test.
struct Box {
    Vec2 min{0};
    Vec2 max{0};

    static Box Of(const Rect& area) {
        return {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
    }
    Rect AsRect() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    // True too when a corner is not a number.
    bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    bool Encloses(const Box& other) const {
        return min.x <= other.min.x && other.max.x <= max.x && min.y <= other.min.y &&
               other.max.y <= max.y;
    }
    Box Intersection(const Box& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    Box Union(const Box& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

struct Space {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0};
    Box clip;  // on the screen

    Vec2 ToScreen(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    Vec2 ToLocal(Vec2 screenPoint) const;

    // The bounding box on the screen.
    Box ToScreen(const Box& box) const;

    // Whether `screenPoint` lies in the visible part of the local `area`.
    bool Hits(const Rect& area, Vec2 screenPoint) const;

    // Gives the local space new axes, and keeps `pivot` where it is.
    void Transform(Vec2 newXAxis, Vec2 newYAxis, Vec2 pivot);
};

}  // namespace Korvane::Gui
