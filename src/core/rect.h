// An upright rectangle. On screen y runs down, so `y` is the top edge.
#pragma once

#include "core/vector.h"

namespace Korvane {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float left, float top, float across, float down)
        : x(left), y(top), width(across), height(down) {}

    static constexpr Rect FromEdges(float left, float top, float right, float bottom) {
        return {left, top, right - left, bottom - top};
    }
    static Rect Centered(Vec2 center, float width, float height) {
        return {center.x - width / 2, center.y - height / 2, width, height};
    }

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    Vec2 Position() const { return {x, y}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }

    // The right and bottom edges are outside.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }

    constexpr bool Overlaps(const Rect& other) const {
        return other.Right() > x && other.x < Right() && other.Bottom() > y && other.y < Bottom();
    }

    // Smaller by the margin on every side; a negative margin grows it.
    constexpr Rect Inset(float marginX, float marginY) const {
        return {x + marginX, y + marginY, width - 2 * marginX, height - 2 * marginY};
    }
    constexpr Rect Inset(float margin) const { return Inset(margin, margin); }

    constexpr Rect Moved(float dx, float dy) const { return {x + dx, y + dy, width, height}; }

    // The part at the given shares of this rectangle's width and height.
    constexpr Rect Portion(float left, float top, float across, float down) const {
        return {x + left * width, y + top * height, across * width, down * height};
    }

    // Empty() when the two do not overlap.
    constexpr Rect Intersection(const Rect& other) const {
        return FromEdges(Max(x, other.x), Max(y, other.y), Min(Right(), other.Right()),
                         Min(Bottom(), other.Bottom()));
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Korvane
