#include "simulation/shipping/voyage_plan.h"

#include "simulation/core/distance.h"
#include "simulation/core/trade.h"
#include "simulation/core/trade_prices.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_refit.h"
#include "simulation/player/caravan_voyages.h"
#include "simulation/shipping/better_markets.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_chains.h"
#include "simulation/shipping/voyage_choice.h"

#include <tuple>

namespace Korvane {

namespace {

// A ruined trader is staked again, so that the seas never empty.
constexpr int RuinedBelow = 500;
constexpr int FreshStake = 2000;
constexpr int MostReroutes = 3;
constexpr float RefusedDwell = 5;

// `destination` is where the cargo is meant for; a chain calls at `firstStop` on the way.
void SetSail(WorldSim& sim, Captain& trader, const PortData& here, const PortData& destination,
             const PortData* firstStop = nullptr) {
    const PortData& next = firstStop ? *firstStop : destination;
    if (Led(trader)) RecordDeparture(sim, trader, destination, DockDist(here, next));
    ExpectSale(sim, trader, destination);
    DepartByAdvice(sim, trader, here, next);
}

void SailWithoutBuying(WorldSim& sim, Captain& trader, const PortData& here, const PortData& to) {
    if (!InChain(trader)) ClearMainCargo(sim, trader);
    SetSail(sim, trader, here, to);
}

void LoadAndSail(WorldSim& sim, Captain& trader, const PortData& here, const VoyageChoice& choice) {
    const PortData& destination = *choice.port;
    const PortData* firstStop = StartChain(sim, trader, here, destination);
    const int share = firstStop ? ChainShare(trader) : WholeHold;
    std::ignore = Buy(sim, trader, choice.good->id, Min(choice.qty, share));
    BookInbound(sim, trader, destination, *choice.good);
    if (Led(trader)) {
        FillHold(sim, trader, here, destination, share - trader.CargoUsed(), firstStop != nullptr);
        DiagPlan(sim, trader, here, destination, *choice.good, trader.Cargo(choice.good->id));
    }
    SetSail(sim, trader, here, destination, firstStop);
}

// Where ports may refuse goods, a free trader does not start afresh until he is rid of them.
// Returns whether he is still busy with that.
bool CarriesUnsoldCargoOn(WorldSim& sim, Captain& trader, const PortData& here) {
    if (!SellOnce || !Led(trader)) return false;
    int& reroutes = NotesOn(sim, trader).rerouteN;
    if (trader.CargoUsed() == 0) {
        reroutes = 0;
        return false;
    }
    const PortData* market = reroutes < MostReroutes ? SellReroute(sim, trader, here) : nullptr;
    if (market) {
        ++reroutes;
        SailWithoutBuying(sim, trader, here, *market);
    } else {
        trader.dwell = IdleDwell;
    }
    return true;
}

// Where a fleet goes that has found nothing to carry; null to wait.
const PortData* PortWhenIdle(WorldSim& sim, const Captain& trader, const PortData& here) {
    if (BallastMove && Led(trader) && trader.CargoUsed() == 0) {
        if (const PortData* port = BallastPort(sim, trader, here)) {
            ++sim.shipping->stats.BallastN;
            return port;
        }
    }
    return trader.recall && trader.homePort != here.id ? Port(sim, trader.homePort) : nullptr;
}

void PlanAfresh(WorldSim& sim, Captain& trader, const PortData& here) {
    SellAll(sim, trader);
    if (CarriesUnsoldCargoOn(sim, trader, here)) return;
    if (!trader.IsCaravan() && trader.gold < RuinedBelow) trader.gold += FreshStake;

    const std::optional<VoyageChoice> choice = ChooseVoyageWide(sim, trader, here);
    if (choice && choice->good) {
        LoadAndSail(sim, trader, here, *choice);
    } else if (const PortData* to = choice ? choice->port : PortWhenIdle(sim, trader, here)) {
        SailWithoutBuying(sim, trader, here, *to);
    } else {
        trader.dwell = IdleDwell;
    }
}

// Returns false for a caravan that is free to trade.
bool FollowsOwnersOrders(WorldSim& sim, Captain& caravan, const PortData& here) {
    CarSweep(caravan);
    CarSettleAtHome(sim, caravan);
    if (CarDisbanded(sim, caravan)) return true;
    if (caravan.carRole == CaravanRole::Trade) return false;
    if (const PortData* next = CarRoleDecide(sim, caravan, here)) {
        SailWithoutBuying(sim, caravan, here, *next);
    } else {
        caravan.dwell = IdleDwell;
    }
    return true;
}

}  // namespace

void PlanVoyage(WorldSim& sim, Captain& trader) {
    const PortData* here = Port(sim, trader.dockedPort);
    if (!here) return;
    // A port that has turned him away keeps him a while, unless a voyage takes him off.
    if (!Admits(sim, *here, trader)) trader.dwell = RefusedDwell;
    if (CarMgr && trader.IsCaravan() && FollowsOwnersOrders(sim, trader, *here)) return;
    const PortData* next = ContinueChain(sim, trader, *here);
    if (!next) next = TakePendingSale(sim, trader, *here);
    if (next) {
        SailWithoutBuying(sim, trader, *here, *next);
    } else {
        PlanAfresh(sim, trader, *here);
    }
}

}  // namespace Korvane
