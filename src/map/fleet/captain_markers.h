// Keeps a marker for every captain of the world but the player, computer fleets and the server's
// contacts alike, and draws the marks that the world leaves where something happened.
#pragma once

#include "engine/scene/component.h"
#include "map/sprite_pool.h"
#include "model/fwd.h"

#include <unordered_map>

namespace Korvane {

class ShipMarker;
class WorldSim;

class CaptainMarkers final : public Component {
private:
    int UpdateOrder() const override { return -90; }
    void OnCreate() override;
    void LateUpdate() override;

    ShipMarker& MarkerFor(const CaptainPtr& captain);
    void DrawMarks(const WorldSim& sim);

    void DropUnlisted();

    struct Entry {
        Handle<ShipMarker> marker;
        int listedIn = 0;  // the last frame that found its captain in the world
    };

    std::unordered_map<const Captain*, Entry> entries;
    SpritePool marks;
};

}  // namespace Korvane
