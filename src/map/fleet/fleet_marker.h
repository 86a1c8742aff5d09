// Shows the player's fleet, and is the map's side of his seat: it reads the keyboard helm, sails
// the seat of a world that is online, and lets the fleet clear the fog.
#pragma once

#include "core/hook.h"
#include "engine/scene/component.h"

namespace Korvane {

class FleetMarker final : public Component {
public:
    static inline Handle<FleetMarker> I;

    // Whether the harbour pilot has the helm.
    static inline Hook<bool()> Piloted;

    // Creates the flagship's object, and its escorts beside it.
    static FleetMarker& Create();

private:
    // Before all that follows the fleet.
    int UpdateOrder() const override { return -100; }
    void Update() override;
    void LateUpdate() override;

    void Show();
};

}  // namespace Korvane
