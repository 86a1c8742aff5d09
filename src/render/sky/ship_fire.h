// The fire that burns for a few seconds on a ship that lightning has struck. It does no harm.
#pragma once

#include "engine/scene/handle.h"
#include "render/sky/shown_ships.h"

#include <array>

namespace Korvane::Thunder {

class ShipFire {
public:
    // The hash decides where on deck it burns.
    ShipFire(const ShownShip& ship, std::uint32_t hash);

    bool Burning() const;
    void Draw(NightLights::GlowBatch& glows) const;

private:
    float Age() const;

    Handle<SceneObject> model;
    std::array<Vec3, 3> flames{};  // in the model's frame
    double start;
};

}  // namespace Korvane::Thunder
