/*
 * Prices the upkeep of a fleet and carries it out. The cost functions only compute, so planners
 * can call them freely, while PortRepair and ApplyLoss change the captain's gold, ships or cargo
 * and add to the shared statistics. PortRepair takes its bill from RepairCost and MissingCrew, and
 * ApplyLoss starts from the same LossFrac that estimates use, then adds chance and skill.
 */
#include "simulation/shipping/voyage_costs.h"

#include "model/provisions.h"
#include "model/ship_classes.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane {

namespace {

constexpr float MostSpoilage = 0.6f;

// Closes this share of each gap: at a share of 0.5 a hull of 0.6 becomes 0.8. A full share sets
// the hull to exactly 1, free of rounding error.
void Restore(Captain& captain, float share) {
    for (const ShipPtr& ship : captain.ships) {
        ship->hull = share < 1 ? ship->hull + share * (1 - ship->hull) : 1;
        ship->crew += RoundToInt(share * static_cast<float>(MissingCrew(*ship)));
    }
}

}  // namespace

int MissingCrew(const Ship& ship) {
    return Max(Eco::Ship(ship.cls)->crew - ship.crew, 0);
}

// Even the smallest fleet is charged for one ration a day.
int SupplyCost(const Captain& captain, float days) {
    const float rations = ProvModel ? DailyRations(captain) : RationUnits(captain);
    return CeilToInt(Max(rations, 1) * ProvRationGold * days);
}

// A total wreck costs a fifth of its class's price, and full Repair skill takes 35% off. Half a
// hull at a price of 1000 comes to 100, or 65 with that skill, before rounding up.
int RepairCost(const Captain& captain) {
    float cost = 0;
    for (const ShipPtr& ship : captain.ships) {
        cost += (1 - ship->hull) * static_cast<float>(Eco::Ship(ship->cls)->price) * 0.2f;
    }
    return CeilToInt(cost * (1 - 0.35f * Min(captain.Sk(Skill::Repair), 1)));
}

void PortRepair(WorldSim& sim, Captain& captain) {
    if (!Led(captain)) {
        if (captain.isBot) Restore(captain, 1);
        return;
    }
    int cost = RepairCost(captain);
    for (const ShipPtr& ship : captain.ships) {
        cost += SailorPrice * MissingCrew(*ship);
    }
    if (cost <= 0) return;
    // A captain in debt pays nothing. With 100 gold against a bill of 400, a quarter of the damage
    // and of the missing crew is made good.
    const int paid = Clamp(captain.gold, 0, cost);
    captain.gold -= paid;
    sim.shipping->stats.IndepRepairGold += paid;
    ++sim.shipping->stats.IndepRepairs;
    Restore(captain, static_cast<float>(paid) / static_cast<float>(cost));
}

float RiskPer1000(const GoodDef& good) {
    const float byTier = good.tier == GoodDef::Staple   ? 0.02f
                         : good.tier == GoodDef::Middle ? 0.011f
                                                        : 0.004f;
    if (good.id == "fish") return byTier + 0.012f;
    if (good.id == "grain") return byTier + 0.006f;
    return good.id == "porcelain" ? byTier + 0.004f : byTier;
}

// The cap is reached by fish, at 0.032 per 1000, after 15625 map units.
float LossFrac(const GoodDef& good, float distUnits) {
    return Min(distUnits * 1.2f / 1000 * RiskPer1000(good), MostSpoilage);
}

void ApplyLoss(WorldSim& sim, Captain& captain, float distUnits) {
    const float care = 1 - 0.5f * captain.Sk(Skill::Cunning);
    // A copy, because Unload changes the hold while the loop runs.
    const auto cargo = captain.cargo;
    for (const auto& [id, units] : cargo) {
        const GoodDef* good = Eco::Good(id);
        if (!IsMarketGood(good)) continue;
        // From 0.4 to 1.6, and 1 on average. Even at the cap of 0.6 this takes at most 96% of a
        // good, as long as Cunning is not negative.
        const float luck = 0.4f + 1.2f * sim.rnd.NextFloat();
        const int lost =
            RoundToInt(LossFrac(*good, distUnits) * luck * care * static_cast<float>(units));
        if (lost < 1) continue;
        const double value = static_cast<double>(good->price) * lost;
        sim.shipping->stats.lossValue += value;
        if (Led(captain)) sim.ledgers.LedLoss[LedT(captain)][good->kind] += value;
        captain.Unload(id, lost);
    }
}

}  // namespace Korvane
