/*
 * Tells whether a captain's fleet can take another ship, and how many of his caravans have changes
 * pending.
 */
#include "ui/game/fleet_rules.h"

#include "model/captain.h"
#include "online/remote.h"
#include "simulation/player/caravan.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/manor.h"
#include "ui/game/view_state.h"

#include <algorithm>

namespace Korvane::GameUI {

bool FleetRoom(const Captain& captain) {
    return !FleetLeadMsg(captain) && (FreeCaptains(captain) > 0 || !captain.manor.empty());
}

bool LeadBlocks(const Captain& captain) {
    // At FleetLimit the limit itself is the obstacle, so Leadership isn't blamed.
    return Count(captain.ships) < Captain::FleetLimit && FleetLeadMsg(captain);
}

int CaravansWaiting(const Captain& owner) {
    return std::ranges::count_if(Caravans(Sim(), owner), [](const CaptainPtr& caravan) {
        // Where Remote has a record, its `pend` alone decides; the caravan's own lists count
        // otherwise.
        if (const Remote::CarMeta* told = Remote::CarMetaOf(*caravan)) return !told->pend.empty();
        return !caravan->carOps.empty() || !caravan->pendingIn.empty();
    });
}

}  // namespace Korvane::GameUI
