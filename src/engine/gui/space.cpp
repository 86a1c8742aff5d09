/*
 * Converts between a layer's coordinates and the screen, and nests turns and scales by multiplying
 * the axes.
 */
#include "engine/gui/space.h"

namespace Korvane::Gui {

Vec2 Space::ToLocal(Vec2 screenPoint) const {
    return glm::inverse(glm::mat2(xAxis, yAxis)) * (screenPoint - origin);
}

Box Space::ToScreen(const Box& box) const {
    const Vec2 corner = ToScreen(box.min);
    // After a turn or a mirroring an axis may point left or up, so each one extends the box to its
    // own side.
    const Vec2 across = xAxis * (box.max.x - box.min.x);
    const Vec2 down = yAxis * (box.max.y - box.min.y);
    return {corner + glm::min(across, 0.0f) + glm::min(down, 0.0f),
            corner + glm::max(across, 0.0f) + glm::max(down, 0.0f)};
}

bool Space::Hits(const Rect& area, Vec2 screenPoint) const {
    return clip.AsRect().Contains(screenPoint) && area.Contains(ToLocal(screenPoint));
}

void Space::Transform(Vec2 newXAxis, Vec2 newYAxis, Vec2 pivot) {
    const Vec2 pivotOnScreen = ToScreen(pivot);
    const glm::mat2 axes(xAxis, yAxis);
    xAxis = axes * newXAxis;
    yAxis = axes * newYAxis;
    // The new axes alone would move the pivot, so the origin makes up the difference.
    origin += pivotOnScreen - ToScreen(pivot);
}

}  // namespace Korvane::Gui
