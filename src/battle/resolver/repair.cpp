/*
 * Restores a share of the full hull, rigging and armour of each living ship, capped at its
 * maximum, then emits one event for the whole fleet.
 */
#include "battle/resolver/repair.h"

#include "battle/resolver/battle_sim.h"

#include <algorithm>

namespace Korvane::Battle {

void DoRepair(BattleSim& sim, BFleet& fleet) {
    // Even a repair skill of 0 works at 30% pace, mending 0.3 * 1.5% = 0.45% of the hull.
    const float pace = 0.7f * fleet.repair + 0.3f;
    const auto mend = [pace](float& points, float full, float sharePerTurn) {
        points = std::min(full, points + pace * full * sharePerTurn);
    };
    for (BShip& ship : fleet.AliveShips()) {
        mend(ship.structure, ship.structMax, 0.015f);
        mend(ship.rigging, ship.rigMax, 0.03f * RigRepairMul);
        for (const Sector sector : Sectors) {
            mend(ship.armor[sector], ship.armorMax[sector], 0.02f);
        }
    }
    sim.Emit({.kind = EvKind::Repair, .a = fleet.id});
}

}  // namespace Korvane::Battle
