/*
 * Takes orders for ships and hands them over when finished. OrderShip takes the gold, rolls a
 * graded class and lays the ship up in the captain's reserve under the yard's key, with an arrival
 * time in game days. ClaimOrderMode then finds that entry through HereToCollect and passes it to
 * one of three ways of collecting. Each of these makes its checks before Collect takes the ship
 * out of the reserve, so a refusal leaves the order waiting.
 */
#include "simulation/player/ship_orders.h"

#include "core/format.h"
#include "core/random.h"
#include "core/text.h"
#include "model/gold.h"
#include "model/ship_classes.h"
#include "model/ship_grade.h"
#include "simulation/core/trade.h"
#include "simulation/core/world_sim.h"
#include "simulation/player/fleet_changes.h"
#include "simulation/player/freight.h"
#include "simulation/player/reserve.h"
#include "simulation/player/shipyard.h"

namespace Korvane {

namespace {

constexpr double CalendarDays = GameClock::CalendarMul;  // to a game day

// Mends an order whose building time was stored in calendar days in place of game days.
void OrderFix(const WorldSim& sim, ResEntry& order) {
    constexpr double Leeway = 0.05;
    // OrderDays needs a known class, so an unknown id is timed as a galleon.
    const double days = OrderDays(Eco::Ship(order.ship->cls) ? order.ship->cls : "galleon");
    // Only an arrival further off than the building time allows is moved, so a mended order is
    // left alone next time. Were CalendarMul 3, a 30-day order stored as now + 30 would exceed the
    // limit of 10.05 and move back by 20, to now + 10.
    if (order.arrive - Now(sim) > days / CalendarDays + Leeway) {
        order.arrive -= days - days / CalendarDays;
    }
}

// The port here, if a finished order waits in it.
const PortData* HereToCollect(const WorldSim& sim, Captain& captain, Refusal& refusal) {
    const PortData* yard = Here(sim, captain, refusal);
    if (!yard) return nullptr;
    // Below 0 means no order, 0 a finished one, and above 0 the days still to run.
    const double daysLeft = OrderLeft(sim, captain, yard->id);
    if (daysLeft < 0) {
        refusal = "You have no order at this shipyard.";
    } else if (daysLeft > 0) {
        // Days pass through game days and back, which may leave a whole number a hair too large.
        refusal =
            Format("The ship is not ready: {0:0} more days.", Max(CeilToInt(daysLeft - 1e-6), 1));
    }
    return refusal ? nullptr : yard;
}

// There must be an order. The entry is only read, so the checks can look at the ship before she is
// collected.
const Ship& OrderedShip(const Captain& captain, const PortData& yard) {
    return *Orders(captain, yard.id).front().ship;
}

ShipPtr Collect(Captain& captain, const PortData& yard) {
    return TakeFromReserve(captain, OrderKey(yard.id), 0).ship;
}

Refusal CollectIntoFleet(const WorldSim& sim, Captain& captain, const PortData& yard) {
    if (Refusal refusal = MakeRoomInFleet(sim, captain, NoCaptainForShipMsg)) return refusal;
    captain.ships.push_back(Collect(captain, yard));
    return std::nullopt;
}

Refusal CollectByFreight(const WorldSim& sim, Captain& captain, const PortData& yard) {
    if (Refusal refusal = FreightBlock(sim, captain, yard, OrderedShip(captain, yard).royal)) {
        return refusal;
    }
    SendByFreight(sim, captain, yard, Collect(captain, yard));
    return std::nullopt;
}

Refusal CollectInExchange(WorldSim& sim, Captain& captain, const PortData& yard, int shipIdx,
                          bool keepOld) {
    if (!HasIndex(captain.ships, shipIdx)) return Refusal(NoSuchShipMsg);
    // A pointer of its own keeps the old ship alive once she has lost her place in the fleet; she
    // is stored or sold after the swap.
    const ShipPtr old = captain.ships[shipIdx];
    Refusal refusal = CargoFitsAfterSwap(captain, *old, OrderedShip(captain, yard));
    if (!refusal && keepOld) refusal = FreightBlock(sim, captain, yard, old->royal);
    if (refusal) return refusal;

    SwapFleetShip(sim, captain, yard, shipIdx, Collect(captain, yard));
    if (keepOld) {
        SendByFreight(sim, captain, yard, old);
    } else {
        AddGold(captain.gold, ShipSellPrice(*old));
    }
    return std::nullopt;
}

}  // namespace

int YardRank(const PortData& port) {
    // The order of the port types matters: the rank indexes YardMul and goes into the grade roll.
    return static_cast<int>(port.type);
}

int OrderCost(const PortData& yard, std::string_view cls) {
    return ShipPrice(cls) * ShipGrade::YardMul[YardRank(yard)];
}

int OrderDays(std::string_view cls) {
    return ShipGrade::BuildDays(Eco::Base(cls));
}

std::string OrderKey(std::string_view yardId) {
    return "@" + std::string(yardId);
}

const std::vector<ResEntry>& Orders(const Captain& captain, std::string_view yardId) {
    return ReserveAt(captain, OrderKey(yardId));
}

double OrderLeft(const WorldSim& sim, Captain& captain, std::string_view yardId) {
    if (Orders(captain, yardId).empty()) return -1;
    ResEntry& order = Reserve(captain, OrderKey(yardId)).front();
    OrderFix(sim, order);
    // A finished order gives 0 and not less, which keeps it apart from the -1 of no order.
    return Max((order.arrive - Now(sim)) * CalendarDays, 0);
}

Refusal OrderShip(WorldSim& sim, Captain& captain, std::string_view cls, std::string_view profile) {
    Refusal refusal;
    const PortData* yard = HereAtYardOf(sim, captain, cls, refusal);
    if (!yard) return refusal;
    // Exactly one letter, because the roll is given only the first.
    if (profile.size() != 1 || !Contains(ShipGrade::Profiles, profile)) {
        return "Choose a profile: trade, war or exploration.";
    }
    if (!Orders(captain, yard->id).empty()) {
        return "You already have an order at this shipyard: collect it first.";
    }
    const int cost = OrderCost(*yard, cls);
    if (captain.gold < cost) return "Not enough gold for the order.";

    captain.gold -= cost;
    // The grade is rolled on a generator of its own, seeded afresh for each order.
    Random roll(static_cast<std::int64_t>(sim.rnd.NextBits()));
    const std::string graded =
        ShipGrade::Roll(roll, Eco::Base(cls), profile.front(), YardRank(*yard), yard->id);
    // The ship is launched at once and waits in the reserve; her building time is divided down
    // from calendar days to game days.
    LayUp(captain, OrderKey(yard->id), LaunchShip(sim, graded),
          Now(sim) + OrderDays(cls) / CalendarDays);
    return std::nullopt;
}

Refusal ClaimOrder(WorldSim& sim, Captain& captain) {
    return ClaimOrderMode(sim, captain, ClaimIntoFleet, 0);
}

Refusal ClaimOrderMode(WorldSim& sim, Captain& captain, int mode, int shipIdx) {
    Refusal refusal;
    const PortData* yard = HereToCollect(sim, captain, refusal);
    if (!yard) return refusal;
    // The modes all start from a finished order, which OrderedShip and Collect rely on. An unknown
    // mode collects nothing.
    switch (mode) {
        case ClaimIntoFleet: return CollectIntoFleet(sim, captain, *yard);
        case ClaimToReserve: return CollectByFreight(sim, captain, *yard);
        case ClaimAndStoreOld:
        case ClaimAndSellOld:
            return CollectInExchange(sim, captain, *yard, shipIdx, mode == ClaimAndStoreOld);
        default: return "Unknown way to collect the order.";
    }
}

}  // namespace Korvane
