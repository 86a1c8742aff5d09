/*
 * Picks the next port for caravans with a role other than trade, and settles what happens when a
 * caravan enters port. CarRoleDecide weighs a recall first, then funds, then the state of the
 * ships, and only then asks NextMission for a patrol or exploration leg; a null answer keeps the
 * caravan where it is. CarReachPort handles the arrival: experience and payment, then charting,
 * then the waiting orders. The patrol counter, the state of the funds and the log text stay on the
 * caravan between calls, and the last two also keep notices from being repeated.
 */
#include "simulation/player/caravan_voyages.h"

#include "core/log.h"
#include "model/capacities.h"
#include "model/career.h"
#include "model/experience.h"
#include "model/gold.h"
#include "model/provisions.h"
#include "simulation/core/distance.h"
#include "simulation/core/experience.h"
#include "simulation/core/upkeep.h"
#include "simulation/player/caravan.h"
#include "simulation/player/caravan_refit.h"
#include "simulation/player/voyage_experience.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/legs.h"
#include "simulation/shipping/port_search.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_costs.h"

#include <algorithm>
#include <utility>

namespace Korvane {

namespace {

constexpr float LegShareOfRange = 0.8f;
constexpr int LegsToAPatrol = 4;  // the last of them leads home
constexpr float LowFundsDays = 10;
constexpr float OutOfFundsDays = 3;
constexpr int KeptAfterRepairs = 200;
constexpr std::string_view IdleLog = "Idle";

// Without the profit wallet: the purse may grow to this share of the stake, and a surplus beyond
// that is paid out once it is worth the trouble.
constexpr float PurseOverStake = 1.2f;
constexpr int LeastSurplus = 500;
constexpr float OwnersShare = 0.7f;

bool CanCallAt(const WorldSim& sim, const Captain& caravan, const PortData& here,
               const PortData& port) {
    // A fifth of the range is held back: with a range of 100 units, ports up to 80 away qualify.
    return &port != &here && DockDist(here, port) <= LegShareOfRange * RangeUnits(caravan) &&
           Admits(sim, port, caravan);
}

PortList CarPatrolPorts(const WorldSim& sim, const Captain& caravan, const PortData& here,
                        const PortData& home) {
    PortList ports = PortsWhere(sim, [&](const PortData& port) {
        return port.owner == home.owner && CanCallAt(sim, caravan, here, port);
    });
    // Sorting by id ties the patrol counter to the ports themselves and not to the order in which
    // the search lists them.
    std::ranges::stable_sort(ports, {}, &PortData::id);
    return ports;
}

const PortData* CarPatrolNext(const WorldSim& sim, Captain& caravan, const PortData& here,
                              const PortData& home) {
    const int legs = ++caravan.carPatrolIdx;
    // Legs 1, 2 and 3 go to patrol ports and leg 4 goes home. If the caravan is already home on a
    // fourth leg, it falls through and picks a patrol port instead.
    if (legs % LegsToAPatrol == 0 && &here != &home) return &home;
    const PortList ports = CarPatrolPorts(sim, caravan, here, home);
    // With 3 ports in reach, leg 5 takes index 2. The list is rebuilt from the present port, so
    // this is no fixed circuit, and FloorMod keeps the index valid even for a negative counter.
    return ports.empty() ? nullptr : ports[FloorMod(legs, Count(ports))];
}

// As far from home as may be, by a short leg.
const PortData* CarExplorerNext(const WorldSim& sim, const Captain& caravan, const PortData& here,
                                const PortData& home) {
    const CaptainPtr owner = caravan.owner.lock();
    return BestPort(sim, -Infinity, [&](const PortData& port) -> std::optional<float> {
        // The owner's own record of visited ports is used, so places he found without this caravan
        // are left out too.
        if (owner->visited.contains(port.id) || !CanCallAt(sim, caravan, here, port)) return {};
        // A port 100 from home and 60 from here scores 70 and loses to one 90 from home and 20
        // from here, which scores 80.
        return DockDist(home, port) - 0.5f * DockDist(here, port);
    });
}

void CarRepairHome(Captain& caravan) {
    const bool battered =
        std::ranges::any_of(caravan.ships, [](const ShipPtr& ship) { return ship->hull < 0.95f; });
    const int cost = RepairCost(caravan);
    // The purse must hold 200 gold beyond the bill: repairs for 300 wait until there are 500. One
    // ship below 0.95 of its hull is enough to start them, and then the whole caravan is mended.
    if (!battered || cost < 1 || caravan.gold < cost + KeptAfterRepairs) return;
    caravan.gold -= cost;
    for (const ShipPtr& ship : caravan.ships) {
        ship->hull = 1;
    }
}

CaravanFunds FundsOf(const Captain& caravan) {
    const float wages = WagePerDay(caravan);
    // The larger of ten days' wages and a percentage of the stake is required. With wages of 30 a
    // day, a stake of 5000 and 10 percent, that is 500, so 400 gold is Low, and less than 90,
    // three days' wages, is Out.
    const int enough = Max(CeilToInt(LowFundsDays * wages),
                           RoundToInt(static_cast<float>(caravan.stake) * CarLowGoldPct / 100));
    if (caravan.gold >= enough) return CaravanFunds::Fine;
    const bool out = static_cast<float>(caravan.gold) < OutOfFundsDays * wages;
    return out ? CaravanFunds::Out : CaravanFunds::Low;
}

// Returns whether it can afford to go on. The owner hears of each shortage once.
bool ReviewFunds(const WorldSim& sim, Captain& caravan, const PortData& home, bool atHome) {
    // The exchange stores the new state and hands back the old one. A note goes out only when they
    // differ, so sinking from Low to Out is reported again, and so is a new shortage after a
    // recovery.
    const CaravanFunds before = std::exchange(caravan.carFunds, FundsOf(caravan));
    if (caravan.carFunds == CaravanFunds::Fine) return true;
    const bool out = caravan.carFunds == CaravanFunds::Out;
    caravan.carLog = out ? "Out of funds" : "Low on funds";
    if (caravan.carFunds != before) {
        CarNote(sim, caravan,
                caravan.name + ": " + (out ? "out of funds" : "funds are low") +
                    (atHome ? ", waiting in " + home.name + " for a deposit." : ", sailing home."));
    }
    return false;
}

void StandIdle(const WorldSim& sim, Captain& caravan) {
    // The log doubles as the memory of having reported: the note is sent when the text changes to
    // Idle and not again until something else has been written there.
    if (std::exchange(caravan.carLog, IdleLog) == IdleLog) return;
    CarNote(sim, caravan,
            caravan.name + (caravan.carRole == CaravanRole::Explorer
                                ? ": expedition complete, no new ports in reach."
                                : ": no patrol route is open from here."));
}

const PortData* NextMission(const WorldSim& sim, Captain& caravan, const PortData& here,
                            const PortData& home) {
    const bool explores = caravan.carRole == CaravanRole::Explorer;
    // Asking for a patrol advances the caravan's leg counter, so this must be called once per
    // decision and not as a mere query.
    const PortData* target = explores ? CarExplorerNext(sim, caravan, here, home)
                                      : CarPatrolNext(sim, caravan, here, home);
    if (target) {
        const char* patrolWord = caravan.carRole == CaravanRole::Naval ? "Patrol: " : "Hunting: ";
        caravan.carLog = (explores ? "Exploring: " : patrolWord) + target->name;
        return target;
    }
    // Without a target the caravan waits if it is home and heads there if it is not, so it does
    // not get stuck in a foreign port.
    if (&here == &home) {
        StandIdle(sim, caravan);
        return nullptr;
    }
    caravan.carLog = "Nothing to do: returning";
    return &home;
}

void PayOutSurplus(const WorldSim& sim, Captain& owner, Captain& caravan, const PortData& port) {
    // With a stake of 1000 the purse may keep 1200. At 1800 gold the surplus is 600, which passes
    // the minimum of 500, and at the owner's share of 0.7 he receives 420.
    const int surplus =
        caravan.gold - RoundToInt(PurseOverStake * static_cast<float>(caravan.stake));
    if (surplus < LeastSurplus) return;
    const float share = caravan.carRole == CaravanRole::Privateer
                            ? 1 - Clamp(CarPrivCrownPct, 0, 100) / 100
                            : OwnersShare;
    const int paid = RoundToInt(share * static_cast<float>(surplus));
    // The whole surplus leaves the purse, not just the part paid to the owner; the rest goes to
    // nobody's account here.
    caravan.gold -= surplus;
    AddGold(owner.gold, paid);
    CarNote(sim, caravan,
            Format("{0} in port {1}: to you {2} gold", caravan.name, port.name, paid));
}

void CaravanArrived(const WorldSim& sim, Captain& owner, Captain& caravan, const PortData& port) {
    ++caravan.voyagesDone;
    if (sim.devLogFolder) {
        Log::Info(
            "[CARAVAN] {0} arrived in {1}: gold {2}, invested {3}, voyage {4}, cargo {5}, "
            "dist. {6:0}, per day of expenses {7:0}",
            caravan.name, port.name, caravan.gold, caravan.stake, caravan.voyagesDone,
            caravan.CargoUsed(), caravan.voyDist, WagePerDay(caravan));
    }
    // On top of what every computer fleet learns from the same leg.
    OnVoyage(sim, caravan, caravan.voyDist);
    AddXp(caravan, Skill::Leadership, 3, sim.clock);
    AddXp(caravan, Skill::Cunning, 2, sim.clock);
    CarSweep(caravan);
    PayOutSurplus(sim, owner, caravan, port);
}

void CarOnArrive(const WorldSim& sim, Captain& owner, Captain& caravan, const PortData& port) {
    if (caravan.carRole != CaravanRole::Explorer) return;
    if (const std::optional<PortDiscovery> discovery = ChartPort(sim, owner, port)) {
        ++caravan.carExplNew;
        AddXp(caravan, Skill::Navigation, discovery->navigationXp, sim.clock);
        AddXp(caravan, Skill::Lookout, 20, sim.clock);
        AddXp(caravan, Skill::Seamanship, 20, sim.clock);
        const int fame = RoundToInt(static_cast<float>(discovery->fame) * Career::CaravanFameMul);
        // A small discovery could round to zero after the multiplier, so at least 1 fame is given.
        AddFame(sim, owner, FameKind::Explore, Max(fame, 1),
                "caravan " + caravan.name + " charted " + port.name);
    }
    if (port.id == caravan.homePort && caravan.carExplNew > 0) {
        // The exchange puts the count into the report and resets it, so the next expedition starts
        // from zero and a second call at home reports nothing.
        CarNote(sim, caravan,
                Format("Expedition report: {0} charted {1} new port(s) and is back in {2}.",
                       caravan.name, std::exchange(caravan.carExplNew, 0), port.name));
    }
}

}  // namespace

bool CarNeedsHome(const Captain& caravan) {
    // Answered before the mean is taken, which would otherwise divide by zero ships.
    if (caravan.ships.empty()) return true;
    const float meanHull = caravan.SumOverShips([](const Ship& ship) { return ship.hull; }) /
                           static_cast<float>(Count(caravan.ships));
    const auto hold = static_cast<float>(Hold(caravan));
    // Without the test for a positive hold, 0 >= 0 would make a caravan with no hold count as
    // laden at every port. With a hold of 200 the limit is 140 units.
    const bool laden = hold > 0 && static_cast<float>(caravan.CargoUsed()) >= 0.7f * hold;
    return meanHull < 0.5f || laden || Supplies(caravan) < 0.3f * MaxSupplyDaysFor(caravan);
}

const PortData* CarRoleDecide(WorldSim& sim, Captain& caravan, const PortData& here) {
    const PortData* home = Port(sim, caravan.homePort);
    // Leaves before SellAll, so the cargo of a trade caravan is not touched here.
    if (!caravan.IsCaravan() || caravan.carRole == CaravanRole::Trade || !home) return nullptr;
    SellAll(sim, caravan);

    const bool atHome = &here == home;
    const bool calledHome =
        caravan.recall || caravan.disband || (CarPendRecall && CarPendReady(sim, caravan));
    // A recall short-circuits the review of funds, so a caravan on its way home for orders sends
    // no notice about money. At home both cases mean waiting in port.
    if (calledHome || !ReviewFunds(sim, caravan, *home, atHome)) return atHome ? nullptr : home;
    // At home damage is paid for on the spot and the voyage goes on; elsewhere poor condition ends
    // it. CarNeedsHome is not asked at home, where it could only send the caravan to the port it
    // is in.
    if (atHome) {
        CarRepairHome(caravan);
    } else if (CarNeedsHome(caravan)) {
        caravan.carLog = "Returning for repairs / supplies";
        return home;
    }
    return NextMission(sim, caravan, here, *home);
}

void CarReachPort(WorldSim& sim, Captain& caravan, const PortData& port) {
    const CaptainPtr owner = caravan.owner.lock();
    if (!owner) return;
    CaravanArrived(sim, *owner, caravan, port);
    CarOnArrive(sim, *owner, caravan, port);
    // Comes last because it may disband the caravan, and the payment and the expedition report
    // above still need it.
    CarSettleAtHome(sim, caravan);
}

}  // namespace Korvane
