/*
 * Sells repairs, shot, provisions, gear and clothes to a captain in port. Each purchase first
 * checks that he can trade here, then works out the price, then the purse, and changes the fleet
 * only after that. Resupply is the long one: it may refill the shot first, then cuts the days
 * asked for to what the stores, the hold and the remaining gold allow. Equip costs nothing and
 * does not ask for a port.
 */
#include "simulation/player/port_services.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/experience.h"
#include "model/items.h"
#include "model/provisions.h"
#include "model/ship_grade.h"
#include "simulation/core/funds.h"
#include "simulation/core/seats.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/crown_law.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/shipping/voyage_costs.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace Korvane {

namespace {

constexpr float LeastSupplyDays = 0.5f;  // worth a purchase

// Left as a fraction; AmmoCost rounds the fleet's sum. A locker holding more than its cap counts
// as missing nothing instead of lowering the bill.
float MissingShotCost(const Ship& ship) {
    const Loadout& arm = ship.Arm();
    const int missing = Max(arm.AmmoCapShots(ShipGrade::ProfOf(ship.cls)) - arm.AmmoTotal(), 0);
    return arm.AvgShotLb() * static_cast<float>(missing) * Loadout::PowderMul *
           Loadout::AmmoGoldPerLb;
}

// The days of provisions that the free hold has room for, where they share it with the cargo.
float HoldRoomInDays(const Captain& captain) {
    // Infinity takes the hold out of the later `min`, so only the stores and the days asked for
    // set the limit.
    if (ProvModel && !ProvMeasure) return Infinity;
    // The floor of 0.001 avoids a division by zero for a fleet that consumes nothing.
    return static_cast<float>(Hold(captain) - captain.CargoUsed()) / Max(DailyT(captain), 0.001f);
}

// Clothes and gear are kept in separate sets; BuyItem must add to the same one that is searched
// here.
bool Owns(const Captain& captain, const ItemDef& item) {
    return item.kind == ItemDef::Kind::Dress ? captain.wardrobe.contains(item.dress)
                                             : captain.HasGear(item.id);
}

}  // namespace

Refusal Repair(WorldSim& sim, Captain& captain) {
    if (Refusal refusal; !Here(sim, captain, refusal)) return refusal;
    const int cost = RepairCost(captain);
    if (cost < 1) return "Ships are in good shape.";
    if (captain.gold < cost) return Refusal(NoGoldMsg);

    captain.gold -= cost;
    float mended = 0;
    for (const ShipPtr& ship : captain.ships) {
        // Sets the hull to full and adds what was missing. Hulls of 0.7 and 0.5 give 0.3 + 0.5 =
        // 0.8, hence 20 + 60 * 0.8 = 68 experience.
        mended += 1 - std::exchange(ship->hull, 1.0f);
    }
    AddXp(captain, Skill::Repair, 20 + 60 * mended, sim.clock);
    AddXp(captain, Skill::Provisioning, 4, sim.clock);
    return std::nullopt;
}

// Rounds up once for the whole fleet: three ships at 0.4 gold each cost 2, not 3.
int AmmoCost(const Captain& captain) {
    return CeilToInt(captain.SumOverShips(MissingShotCost));
}

Refusal RefillAmmo(WorldSim& sim, Captain& captain) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    const int cost = AmmoCost(captain);
    if (cost < 1) return "Ammunition is already full.";
    if (captain.gold < cost) return Format("Not enough gold: ammunition costs {0}.", cost);

    captain.gold -= cost;
    PortFund(sim, captain, *port, cost);
    for (const ShipPtr& ship : captain.ships) {
        ship->Arm().FillAmmo(ShipGrade::ProfOf(ship->cls));
    }
    return std::nullopt;
}

Refusal Resupply(WorldSim& sim, Captain& captain, float days) {
    Refusal refusal;
    const PortData* port = Here(sim, captain, refusal);
    if (!port) return refusal;
    // A count that is no number would spoil the stores; any other buys what it can.
    if (std::isnan(days)) return Refusal(NoDaysMsg);
    // Shot is bought before the provisions, which must then do with the gold that is left. A
    // refusal from RefillAmmo is dropped on purpose, because full lockers or a thin purse need not
    // stop him buying food.
    if (AmmoWithSupplies && !captain.isBot) {
        // The price on the button is that of the provisions: the shot comes on top, and says so.
        const int ammo = AmmoCost(captain);
        // The cost was read beforehand, since it is 0 once the lockers are full. An empty refusal
        // means that the shot was bought.
        if (!RefillAmmo(sim, captain)) {
            Notify(sim, captain, Format("Ammunition refilled for {0} gold.", ammo));
        }
    }

    const float missing = MaxSupplyDaysFor(captain) - Supplies(captain);
    const float room = HoldRoomInDays(captain);
    // A full hold is only worth naming when the stores are short as well; otherwise the next test
    // answers that they are full.
    if (room < LeastSupplyDays && missing > LeastSupplyDays) {
        return "No room in the hold: unload some cargo first.";
    }
    // With 30 days asked for, 12 missing and room for 8.5, he gets 8.5 and is told that the hold
    // was the limit. The test below also stops a negative `days`, which would take stores away.
    float bought = std::min({days, missing, room});
    if (bought < LeastSupplyDays) return "Stores are already full.";
    std::string_view shortBy =
        room < std::min(days, missing) ? "the hold has no room for more" : "";
    if (captain.gold < SupplyCost(captain, bought)) {
        // Falls back to whole days: 95 gold at 20 a day buys 4. The `Max` guards the division
        // against a price of 0.
        bought = static_cast<float>(captain.gold / Max(SupplyCost(captain, 1), 1));
        if (bought < 1) return Refusal(NoGoldMsg);
        shortBy = "not enough gold for more";
    }

    // Priced again, because `bought` may have shrunk.
    const int cost = SupplyCost(captain, bought);
    captain.gold -= cost;
    PortFund(sim, captain, *port, cost);
    SetSupplies(captain, Supplies(captain) + bought);
    if (!shortBy.empty()) {
        Notify(sim, captain,
               Format("Bought {0:0.#} {1} of provisions for {2} gold: {3}.", bought,
                      bought == 1 ? "day" : "days", cost, shortBy));
    }
    return std::nullopt;
}

Refusal BuyItem(WorldSim& sim, Captain& captain, std::string_view itemId) {
    if (Refusal refusal; !Here(sim, captain, refusal)) return refusal;
    const ItemDef* item = Eco::Item(itemId);
    if (!item) return "There is no such item.";
    if (Owns(captain, *item)) return "You already have this.";
    if (captain.gold < item->price) return Refusal(NoGoldMsg);

    captain.gold -= item->price;
    // New clothes only go into the wardrobe; Equip puts them on.
    if (item->kind == ItemDef::Kind::Dress) {
        captain.wardrobe.insert(item->dress);
    } else {
        captain.gear.insert(item->id);
    }
    return std::nullopt;
}

Refusal Equip(WorldSim& sim, Captain& captain, Dress dress) {
    if (!captain.wardrobe.contains(dress)) return "There is no such clothing.";
    captain.dress = dress;
    // Runs after the change, so that it sees the new clothes.
    RefreshStanding(sim, captain);
    return std::nullopt;
}

}  // namespace Korvane
