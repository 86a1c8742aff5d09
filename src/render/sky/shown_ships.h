// What the lamps, the lightning and the water's reflections ask of the ship models.
#pragma once

#include "core/hook.h"
#include "render/sky/lamp.h"

#include <optional>
#include <vector>

namespace Korvane {

class SceneObject;
class ShipMarker;

// Good for one frame.
struct ShownShip {
    SceneObject* object = nullptr;       // its Up() is the heading
    SceneObject* model = nullptr;        // scaled from metres to the scene
    const ShipMarker* marker = nullptr;  // null for a ship of the harbour or the battle film
    float HullLenM = 0;
    float HullBeamM = 0;
    std::uint32_t seed = 0;  // the same for as long as the model lives

    // A ship of the map, and not below the horizon.
    bool InSightOnMap() const;
};

struct LampRequest {
    float scale = 1;
    int rank = 1;       // 1 to 3
    bool far = false;   // a single dot will do
    bool near = false;  // the small lamps on deck are wanted
};

namespace ShownShips {

// Appends every ship whose model exists and is active.
inline Hook<void(std::vector<ShownShip>&)> List;
// Appends a ship's lamps, placed in the world.
inline Hook<void(const ShownShip&, const LampRequest&, std::vector<NightLights::Lamp>&)> Lamps;

// A ship's lamp anchors, in its model's frame.
struct Anchors {
    Vec3 kMid{0};              // the centre stern lantern
    std::optional<Vec3> bin;   // the binnacle
    std::optional<Vec3> gang;  // the starboard gangway
};
inline Hook<std::optional<Anchors>(const ShownShip&)> AnchorsOf;

}  // namespace ShownShips
}  // namespace Korvane
