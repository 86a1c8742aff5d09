// The window that shows a ship class, or an item of gear, turning in 3D, with its figures.
#pragma once

#include "model/fwd.h"

#include <optional>
#include <string_view>

namespace Korvane::GameUI {

// Opens over the port's windows. `own` is the player's ship or a ship of his reserve; its guns
// are shown on the model.
void OpenShipView(std::string_view cls, const ShipPtr& own = nullptr);
// While `viewShip` is set.
void DrawShipViewWindow();
// Clears `viewShip` and tears the viewer down.
void CloseShipView();

}  // namespace Korvane::GameUI
