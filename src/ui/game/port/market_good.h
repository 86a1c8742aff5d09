// The screen of one good in the market, where it is bought and sold.
#pragma once

#include "ui/game/window.h"

namespace Korvane {
struct GoodDef;
struct PortData;
}  // namespace Korvane

namespace Korvane::GameUI {

// Opened from the hold's goods, the screen is about the sale: why the port will not buy comes
// first, and why it will not sell is left unsaid, since nobody asked to buy.
enum class GoodScreenFor { Trading, Selling };

void MarketGood(const PortData& port, const GoodDef& good, GoodScreenFor purpose, const Back& back);

}  // namespace Korvane::GameUI
