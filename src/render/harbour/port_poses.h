// Where the camera stands to show the flagship, the town or a building of a port.
#pragma once

#include "core/hook.h"
#include "core/vector.h"
#include "stage/port_elem.h"

#include <optional>
#include <vector>

namespace Korvane {
class SceneObject;
struct PortData;
}  // namespace Korvane

namespace Korvane::PortInWorld {

// The ground plan of a town on the map, in map units.
struct TownPlan {
    struct Slot {
        PortElem elem = PortElem::None;
        Vec2 centre{0};
        Vec2 axis{0, 1};
        float size = 0;
    };
    Vec2 centre{0};
    Vec2 inland{0, 1};
    float unit = 0;
    float extent = 0;  // the radius that is built on
    std::vector<Slot> slots;
};

// None for a town that is not built.
inline Hook<std::optional<TownPlan>(const PortData&)> BuiltTown;

struct CameraPose {
    Vec3d eye{0.0};
    Quat rotation{1, 0, 0, 0};
};

// How much farther back the camera stands on a screen that is narrower than high.
float AspectFactor(float aspect);

// From the quarterdeck where the flagship has one, else from beside her; narrow screens and wide
// ones alike.
CameraPose ShipPose(const PortData& port, const SceneObject& fleet);
CameraPose CityPose(const PortData& port, float aspect);
CameraPose BuildingPose(const PortData& port, PortElem building, float aspect);

}  // namespace Korvane::PortInWorld
