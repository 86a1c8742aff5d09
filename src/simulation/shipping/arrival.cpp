/*
 * Brings a fleet that has ended its route into port. ArriveBot docks and repairs it whatever its
 * kind, then branches: a pirate raids, a navy does nothing more, and the rest go through
 * SettleVoyage. There the costs of the voyage come before the sale, so a trader meets them from
 * the purse he arrived with.
 */
#include "simulation/shipping/arrival.h"

#include "model/provisions.h"
#include "simulation/core/funds.h"
#include "simulation/core/needs.h"
#include "simulation/core/pace.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan_voyages.h"
#include "simulation/player/voyage_experience.h"
#include "simulation/shipping/better_markets.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_chains.h"
#include "simulation/shipping/voyage_costs.h"

namespace Korvane {

namespace {

// Every fleet draws a trader's stay; a navy or a pirate then draws its own.
float DrawDwell(Random& random, const Captain& captain) {
    // With BotDwellDays at 2 the stay is between 1.6 and 2.4 days. Skipping this draw for navies
    // and pirates would shift the later numbers taken from the world's generator.
    const float traderStay = BotDwellDays > 0 ? BotDwellDays * DayLenSec * random.Range(0.8f, 1.2f)
                                              : random.Range(60, 90);
    if (captain.isNavy) return random.Range(20, 60);
    if (captain.isPirate) return random.Range(40, 120);
    return traderStay;
}

void TakeProvisions(WorldSim& sim, Captain& trader, const PortData& here) {
    const float full = MaxSupplyDaysFor(trader);
    const float missing = full - Supplies(trader);
    const bool tradingCaravan = trader.IsCaravan() && trader.carRole == CaravanRole::Trade;
    if (BotProvCost && missing > 0 && !tradingCaravan) {
        // A trader pays what he can: with 30 gold and a bill of 50 he pays 30, and a purse below
        // zero pays nothing.
        const int cost = Clamp(trader.gold, 0, SupplyCost(trader, missing));
        trader.gold -= cost;
        PortFund(sim, trader, here, cost);
        sim.shipping->stats.ProvPaid += cost;
    }
    // This stands outside the condition, so the stores are filled even when nothing or too little
    // was paid.
    SetSupplies(trader, full);
}

void SettleVoyage(WorldSim& sim, Captain& trader, const PortData& here) {
    // At a stop within a chain the main cargo stays as it is until `chainDest` is reached.
    if (!InChain(trader) || here.id == trader.chainDest) ClearMainCargo(sim, trader);
    RecordVoyage(sim, trader);
    TakeProvisions(sim, trader, here);
    OnVoyage(sim, trader, trader.voyDist);
    ApplyLoss(sim, trader, trader.voyDist);
    PayDues(sim, trader, here);
    // A chain sells when it plans its next stop, since what to keep depends on that.
    if (!PutsOffSale(sim, trader, here) && !InChain(trader)) SellAll(sim, trader);
    if (trader.IsCaravan()) CarReachPort(sim, trader, here);
}

}  // namespace

void ArriveBot(WorldSim& sim, Captain& captain) {
    const PortData* destination = Port(sim, captain.destPort);
    // A `destPort` that matches no port falls back to the nearest one, so the fleet still docks
    // somewhere.
    const PortData& here = destination ? *destination : *sim.zones.NearestPort(captain.pos);
    ++sim.shipping->stats.arrivals;
    ++sim.shipping->stats.traffic[here.index].ArrPort;
    DockBot(captain, here, DrawDwell(sim.rnd, captain));
    PortRepair(sim, captain);
    if (captain.isPirate) {
        RaidPort(sim, here);
    } else if (!captain.isNavy) {
        SettleVoyage(sim, captain, here);
    }
}

}  // namespace Korvane
