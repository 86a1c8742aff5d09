// Selling, and the card that sums up a run of sales of one good: what they fetched, what the port
// kept and the profit. The net is read off the purse, once the server has paid.
#pragma once

#include "core/rect.h"

namespace Korvane {
struct GoodDef;
struct PortData;
}  // namespace Korvane

namespace Korvane::GameUI {

inline bool TradeSummaryOn = true;

void DoSell(const PortData& port, const GoodDef& good, int units);
// At the top of `area`, for a few seconds after the last sale. A summary of another good is
// dropped.
void DrawTradeSummary(const Rect& area, const GoodDef& good);

// Has the game's link take the card away when the server refuses a sale that it counts.
void WatchForRefusedSales();

}  // namespace Korvane::GameUI
