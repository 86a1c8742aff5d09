// What the port's and the ships' screens both ask before they offer a change to a fleet.
#pragma once

namespace Korvane {
struct Captain;
}

namespace Korvane::GameUI {

// One more ship could join: there is the Leadership for it, and a captain.
bool FleetRoom(const Captain& captain);
// It is Leadership that keeps the next ship out.
bool LeadBlocks(const Captain& captain);

// His caravans that have orders waiting for their return to the capital.
int CaravansWaiting(const Captain& owner);

}  // namespace Korvane::GameUI
