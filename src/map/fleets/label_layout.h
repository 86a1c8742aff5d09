// The room that the fleets' labels have taken on the screen so far.
#pragma once

#include "core/rect.h"

#include <optional>
#include <vector>

namespace Korvane::FleetLabels {

class LabelLayout {
public:
    // Labels are kept `margin` pixels apart.
    explicit LabelLayout(float margin) : gap(margin) {}

    void Add(const Rect& area, bool full);

    int CountTouch(const Rect& area) const;
    // The full labels whose middles lie within `radius` of the area's.
    int Crowd(const Rect& area, float radius) const;
    // The area moved to a free place, by steps up and down of no more than `maxShift` in all.
    std::optional<Rect> Nudge(const Rect& area, float maxShift) const;

private:
    float gap;
    std::vector<Rect> placedAll;
    std::vector<Rect> placedFull;
};

}  // namespace Korvane::FleetLabels
