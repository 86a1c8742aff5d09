/*
 * Fills the hooks through which the yard, the ship view and the item view are drawn or opened.
 */
#include "ui/game/ships/yard_install.h"

#include "ui/game/open_windows.h"
#include "ui/game/ships/ship_view_window.h"
#include "ui/game/ships/yard_pages.h"

#include <string>

namespace Korvane::GameUI {

void InstallYard() {
    DrawYardFull.Connect(DrawYardWindow);
    DrawShipView.Connect(DrawShipViewWindow);
    // The prefix must match the one that the ship view tests for.
    OpenItemView.Connect(
        [](std::string_view itemId) { OpenShipView("item:" + std::string(itemId)); });
}

}  // namespace Korvane::GameUI
