// The ways of planning a voyage from the sea, among which PlanAny chooses. Each gives none when
// it does not apply.
#pragma once

#include "navigation/voyage_planner.h"

#include <optional>

namespace Korvane::SeaRoutes {

struct VoyageEnds {
    Vec2 start{};
    Vec2 dock{};
};

// The start and the dock, moved to the main body of water; none when either is far from it.
std::optional<VoyageEnds> EndsAtSea(const Chart& chart, const VoyageRequest& request);

// These two give only a course that is safe and within the provisions.
std::optional<PlanOut> PlanDirect(const Chart& chart, const VoyageRequest& request);
std::optional<PlanOut> PlanByRing(const Chart& chart, const VoyageRequest& request);

// Whatever course the navigator finds, with warnings; refused only for its waves.
std::optional<PlanOut> PlanByGeometry(const Chart& chart, const VoyageRequest& request);

// Straight towards the port as far as the first useful lane, then along the lanes.
std::optional<PlanOut> PlanByLine(const Chart& chart, const VoyageRequest& request);

// By the best of the lanes and the port that are nearest.
// Explaining a refusal takes a year's worth of plans, which `brief` saves.
std::optional<PlanOut> PlanFromSea(const Chart& chart, const VoyageRequest& request, bool brief);

}  // namespace Korvane::SeaRoutes
