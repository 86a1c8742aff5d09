// The market's window: what the port sells, what the hold has to sell, and the prices of all goods.
// It is a stack of screens, of which the back button takes off one.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawMarketFull(const PortData& port);
// Back to the first screen. The tab and its page are kept.
void ResetMarket();

}  // namespace Korvane::GameUI
