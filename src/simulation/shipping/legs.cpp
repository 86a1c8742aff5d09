/*
 * Judges the legs out of one port by reach, sailing time and cost. The constructor works out the
 * fleet's figures once; Length feeds SailedLength, which the two day counts divide by speed, and
 * callers pass such days on to Provisioned and Costs. World, captain and port are held by
 * reference and must outlive the object.
 */
#include "simulation/shipping/legs.h"

#include "model/access.h"
#include "model/capacities.h"
#include "model/wind.h"
#include "simulation/core/distance.h"
#include "simulation/core/lane_prices.h"
#include "simulation/core/pace.h"
#include "simulation/core/upkeep.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/trade_reach.h"
#include "simulation/shipping/voyage_costs.h"

namespace Korvane {

namespace {

// How much longer a voyage is than its lanes, and than the straight line.
constexpr float LaneDetour = 1.05f;
// Without lanes the way round the land is unknown, hence the larger share: 1000 units become 1300,
// against 1050 along lanes.
constexpr float StraightDetour = 1.3f;

}  // namespace

bool Admits(const WorldSim& sim, const PortData& port, const Captain& captain) {
    return !Access::Evaluate(captain, port.culture, sim.clock);
}

Legs::Legs(const WorldSim& world, const Captain& fleet, const PortData& origin)
    : sim(world),
      captain(fleet),
      from(origin),
      range(RangeUnits(fleet)),
      unitsPerDay(SpeedMul(fleet) * BaseKmS * DayLenSec),
      supplyReach(SupplyReach(fleet)),
      wage(WagePerDay(fleet)),
      oared(AllOared(fleet)),
      lateen(AllLateen(fleet)) {}

bool Legs::InRange(const PortData& to) const {
    return DockDist(from, to) <= range;
}

bool Legs::MayTradeTo(const PortData& to) const {
    // Ports are compared by address, so `to` must be the world's own object and not a copy.
    if (&to == &from) return false;
    // A caravan goes where its owner's orders send it, however poor a navigator its skipper is.
    const bool allowed =
        captain.IsCaravan() ? TradeHopOk(captain, from, to) : TradeAllowed(sim, captain, from, to);
    return allowed && Admits(sim, to, captain) && !IsUnreachable(sim, from, to);
}

float Legs::Length(const PortData& to) const {
    const float lanes = LaneKm(sim, from, to);
    return lanes > 0 ? lanes : DockDist(from, to);
}

float Legs::SailedLength(const PortData& to) const {
    return Length(to) * (LaneKm(sim, from, to) > 0 ? LaneDetour : StraightDetour);
}

float Legs::Days(const PortData& to) const {
    const float wind = Wind::RouteMul(sim.clock, from.Dock(), to.Dock(), oared, lateen);
    // A wind factor above 1 shortens the leg: 1050 units at 210 a day take 5 days, and 4 with a
    // factor of 1.25.
    return SailedLength(to) / (unitsPerDay * wind);
}

float Legs::DaysInStillAir(const PortData& to) const {
    return SailedLength(to) / Max(unitsPerDay, SeaDaysPerGameDay);
}

bool Legs::Provisioned(float days) const {
    // A leg of 6 sea days asks for 9, so a reach of 11 (9.9 after the cut) will do and one of 9
    // (8.1) will not.
    return days * SeaDaysPerGameDay * 1.5f <= supplyReach * 0.9f;
}

float Legs::Costs(const PortData& to, float days) const {
    const bool paysForFood = BotProvCost && IsFreeBot(captain);
    const int provisions = paysForFood ? SupplyCost(captain, days * SeaDaysPerGameDay) : 0;
    // Wages grow with the days, while dues are added once for the port.
    return wage * days + static_cast<float>(provisions + Dues(captain, to));
}

}  // namespace Korvane
