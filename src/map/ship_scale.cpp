/*
 * Names the current ship scale and moves it to the next step, starting over after the last step or
 * from a value that is not in the table.
 */
#include "map/ship_scale.h"

#include "core/format.h"

#include <algorithm>

namespace Korvane::ShipScale {

std::string Label() {
    return Format("Ship x{0:0.###}", WorldModelK);
}

void Next() {
    const auto step = std::ranges::find(Steps, WorldModelK);
    WorldModelK = step < Steps.end() - 1 ? step[1] : Steps.front();
}

}  // namespace Korvane::ShipScale
