// The window that shows a ship class, or an item of gear, turning in 3D, with its figures.
#pragma once

#include "model/fwd.h"

#include <optional>
#include <string_view>

namespace Korvane::GameUI {

// How the viewer looks at its subject, from the opening of the window on.
struct ShipView {
    ShipPtr viewOwn;     // whose guns are shown, and whose brief
    float vAz = 25;      // degrees
    float vEl = 22;      // kept within 2..80 by dragging
    float vZoom = 1;     // 0.5..2.5
    bool vDrag = false;  // the press began on the picture
};
inline ShipView shipView;

// Opens over the port's windows. `own` is the player's ship or a ship of his reserve; its guns
// are shown on the model.
void OpenShipView(std::string_view cls, const ShipPtr& own = nullptr);
// While `viewShip` is set.
void DrawShipViewWindow();
// Clears `viewShip` and tears the viewer down.
void CloseShipView();

}  // namespace Korvane::GameUI
