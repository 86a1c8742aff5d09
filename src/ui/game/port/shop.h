// The shop's window: costumes and gear, and the page of one item.
#pragma once

namespace Korvane {
struct PortData;
}

namespace Korvane::GameUI {

void DrawShopFull(const PortData& port);
// Back to the shelves.
void ResetShop();

}  // namespace Korvane::GameUI
