// The screen of one good in the market, where it is bought and sold.
#pragma once

#include "ui/game/window.h"

namespace Korvane {
struct GoodDef;
struct PortData;
}  // namespace Korvane

namespace Korvane::GameUI {

void MarketGood(const PortData& port, const GoodDef& good, const Back& back);

}  // namespace Korvane::GameUI
