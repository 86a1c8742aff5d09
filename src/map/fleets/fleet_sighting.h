// The other fleets that the player can see, and so label and pick.
#pragma once

#include "core/vector.h"
#include "model/fwd.h"

#include <optional>
#include <vector>

namespace Korvane::FleetLabels {

// How much a label tells, by the fleet's distance.
enum class Detail { Far, Middle, Near };

struct Sighting {
    CaptainPtr captain;
    float distance = 0;
    Detail detail = Detail::Far;
};

// At sea, in range, above the horizon and not filtered out; in the order of the world's list.
std::vector<Sighting> Sightings();

// Where the point at `z` over a captain's ship is in the GUI; none behind the camera.
std::optional<Vec2> OnScreen(const Captain& captain, float z);

}  // namespace Korvane::FleetLabels
