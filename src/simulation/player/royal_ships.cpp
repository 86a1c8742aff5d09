/*
 * Gives a titled captain his crown ship and takes such ships back. The `royal` flag set at the
 * grant is the only mark by which they are found later. Removal searches the reserves, then the
 * fleet, then each caravan, and sends freed captains to the manor.
 */
#include "simulation/player/royal_ships.h"

#include "core/lists.h"
#include "model/career.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_changes.h"
#include "simulation/player/manor.h"
#include "simulation/player/reserve.h"
#include "simulation/shipping/bot_parts.h"

#include <algorithm>

namespace Korvane {

namespace {

void RemoveFromFleet(Captain& captain) {
    // Goes from the back so that erasing does not shift ships still to be seen, and stops above 0
    // to spare the flagship.
    for (int index = Count(captain.ships) - 1; index > 0; --index) {
        if (!captain.ships[index]->royal) continue;
        captain.ships.erase(captain.ships.begin() + index);
        // `ships[index]` is commanded by `captains[index - 1]`, who may be lacking. Both are
        // removed in the same step, or the later pairs would slip by one.
        if (HasIndex(captain.captains, index - 1)) {
            SendToManor(captain, TakeAt(captain.captains, index - 1));
        }
    }
}

void RemoveFromCaravan(WorldSim& sim, Captain& owner, Captain& caravan) {
    // No step forward after a removal, since the next entry has slid into this index.
    for (int index = 0; index < Count(caravan.pendingIn);) {
        if (caravan.pendingIn[index].ship->royal) {
            SendToManor(owner, TakeAt(caravan.pendingIn, index).cap);
        } else {
            ++index;
        }
    }
    for (int index = Count(caravan.ships) - 1; index >= 0; --index) {
        if (caravan.ships[index]->royal) CarDropShip(owner, caravan, index);
    }
    // Follows the removals, so that it works on the ships that are left.
    RefreshSkipper(caravan);
    if (caravan.ships.empty()) {
        caravan.cargo.clear();
        CarDisband(sim, owner, caravan);
    }
}

}  // namespace

void GrantRoyalShip(Captain& captain, const PortData& capital) {
    // Reads the title already held, so it must be set before the call. The tier also numbers the
    // ship's name: tier 2 gives "II".
    const int tier = Career::TitleTier(captain.title);
    const ShipPtr ship =
        NewShip(Career::RoyalShipClass(tier), "Gift of the Crown " + std::string(tier, 'I'));
    ship->crew = 0;
    ship->royal = true;
    LayUp(captain, capital.id, ship);
}

void RemoveRoyalShips(WorldSim& sim, Captain& captain) {
    for (auto list = captain.reserve.begin(); list != captain.reserve.end(); ++list) {
        std::erase_if(list.value(), [](const ResEntry& entry) { return entry.ship->royal; });
    }
    RemoveFromFleet(captain);
    for (const CaptainPtr& caravan : Caravans(sim, captain)) {
        RemoveFromCaravan(sim, captain, *caravan);
    }
}

}  // namespace Korvane
