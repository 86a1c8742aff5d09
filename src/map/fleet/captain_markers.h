// Keeps a marker for every captain of the world but the player, computer fleets and the server's
// contacts alike, and draws the marks that the world leaves where something happened.
#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

#include <vector>

namespace Korvane {

class ShipMarker;
class WorldSim;

class CaptainMarkers final : public Component {
private:
    int UpdateOrder() const override { return -90; }
    void LateUpdate() override;

    ShipMarker& MarkerFor(const CaptainPtr& captain);
    void DrawMarks(const WorldSim& sim);

    std::vector<ShipMarker*> listed;
    MaterialPtr markMaterial;
};

}  // namespace Korvane
