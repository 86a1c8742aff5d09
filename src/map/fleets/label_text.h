// What one fleet's label says.
#pragma once

#include "engine/render/fwd.h"
#include "map/fleets/fleet_sighting.h"

#include <string>

namespace Korvane::FleetLabels {

struct LabelText {
    std::string main;
    std::string second;  // often empty
    TexturePtr flag;     // null for a fleet that is known by its name alone
};

LabelText TextOf(const Captain& captain, Detail detail);

}  // namespace Korvane::FleetLabels
