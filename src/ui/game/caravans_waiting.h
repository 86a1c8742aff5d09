// What the court's screens count of the player's caravans.
#pragma once

namespace Korvane {
struct Captain;
}

namespace Korvane::GameUI {

// His caravans that have orders waiting for their return to the capital.
int CaravansWaiting(const Captain& owner);

}  // namespace Korvane::GameUI
