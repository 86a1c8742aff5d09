// The windows of the ship screens that the port's screens lead to. The ship screens stand on the
// port's, so they connect these.
#pragma once

#include "core/hook.h"

#include <string_view>

namespace Korvane::GameUI {

enum class CaravanScreen { List, Create, Edit };

// What a player is told who asks for a window that no module offers.
inline constexpr std::string_view NotInThisVersion = "Not available in this version yet.";

inline Hook<void()> DrawYardFull;
// While `viewShip` is set.
inline Hook<void()> DrawShipView;
// Shows an item of the shop in that viewer.
inline Hook<void(std::string_view itemId)> OpenItemView;
inline Hook<void(CaravanScreen)> OpenCaravanUi;

}  // namespace Korvane::GameUI
