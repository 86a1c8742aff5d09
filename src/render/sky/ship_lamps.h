// The lamps and hulls of the ships on the map.
#pragma once

#include "render/sky/shown_ships.h"
#include "render/sky/water_reflections.h"

namespace Korvane::NightLights {

class ShipLamps {
public:
    // Finds this frame's ships: those of the map that stand above the horizon.
    void Gather();
    void AddHulls(const Camera& camera, WaterRefl::Set& water) const;
    void Light(const Camera& camera, GlowBatch& glows, WaterRefl::Set& water);

    // Map units to a metre, as the ships are drawn.
    float ModelScale() const;

private:
    void Reflect(const ShownShip& ship, float scale, WaterRefl::Set& water) const;

    std::vector<ShownShip> ships;
    std::vector<Lamp> lamps;
};

}  // namespace Korvane::NightLights
