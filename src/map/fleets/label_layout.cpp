#include "map/fleets/label_layout.h"

#include <algorithm>

namespace Korvane::FleetLabels {

void LabelLayout::Add(const Rect& area, bool full) {
    placedAll.push_back(area);
    if (full) placedFull.push_back(area);
}

int LabelLayout::CountTouch(const Rect& area) const {
    const Rect padded = area.Inset(-gap);
    return std::ranges::count_if(placedAll,
                                 [&](const Rect& other) { return padded.Overlaps(other); });
}

int LabelLayout::Crowd(const Rect& area, float radius) const {
    return std::ranges::count_if(placedFull, [&](const Rect& other) {
        return Distance(area.Center(), other.Center()) < radius;
    });
}

std::optional<Rect> LabelLayout::Nudge(const Rect& area, float maxShift) const {
    constexpr int Steps = 4;
    constexpr float StepShare = 0.4f;
    for (int step = 1; step <= Steps; ++step) {
        const float shift = Min(StepShare * area.height * step, maxShift);
        for (const Rect& moved : {area.Moved(0, -shift), area.Moved(0, shift)}) {
            if (CountTouch(moved) == 0) return moved;
        }
    }
    return std::nullopt;
}

}  // namespace Korvane::FleetLabels
