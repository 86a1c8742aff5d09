// Plans a voyage to a port from anywhere at sea, trying the cheap strategies first: the straight
// line, round an island, straight to a lane, by the nearest lanes, and last any course at all.
// Safe on any thread.
#pragma once

#include "navigation/sea_routes.h"

#include <optional>
#include <string>

namespace Korvane::SeaRoutes {

// When off, planning begins at the nearest lanes.
inline bool DirectFirst = true;

struct VoyageRequest {
    Vec2 start{};
    int destination = 0;  // a port's index
    VoyageTerms terms;
};

struct ChosenPlan {
    std::optional<PlanOut> plan;  // perhaps a refusal; none when there is no way at all
    std::string step;             // the strategy that won, as in "1 direct"
};

ChosenPlan PlanAny(const Chart& chart, const VoyageRequest& request);

}  // namespace Korvane::SeaRoutes
