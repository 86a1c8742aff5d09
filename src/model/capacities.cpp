/*
 * Works out a fleet's cargo room, load, draught and speed from the captain's ships, skills and
 * stores. The gross hold is the base: guns, berth changes and provisions are subtracted from it to
 * find cargo room, or added to the cargo to find how full it is. That fraction then feeds both
 * draught and speed. The functions only read the captain, so a result is out of date once his
 * ships, cargo or skills change.
 */
#include "model/capacities.h"

#include "core/maths.h"
#include "model/captain.h"
#include "model/command.h"
#include "model/crew.h"
#include "model/guns.h"
#include "model/provisions.h"
#include "model/ship_classes.h"

#include <algorithm>

namespace Korvane {
namespace {

// Each gun that `OverGuns` counts adds 3% to a ship's draught and takes 2% off its speed, so five
// leave 90% of the class speed.
constexpr float DraughtPerOverGun = 0.03f;
constexpr float SpeedLossPerOverGun = 0.02f;
constexpr float SextantSpeedMul = 1.05f;

float Stowage(const Captain& captain) {
    return 1 + 0.15f * captain.Sk(Skill::Cunning);
}

float LeastCargoShare() {
    return ProvModel ? 0.15f : 0.2f;
}

// A ship of an unknown class does not hold the fleet back.
bool EveryShip(const Captain& captain, bool (*test)(std::string_view cls)) {
    // `all_of` is true for an empty range, so an empty fleet has to be ruled out first.
    return !captain.ships.empty() &&
           std::ranges::all_of(captain.ships, [&](const ShipPtr& ship) { return test(ship->cls); });
}

// `left` can be negative. With 10 left and a least room of 15, `Hold` gives 15 and `ExcessWeight`
// gives 5.
struct CargoRoom {
    int left = 0;   // by guns, berths and provisions
    int least = 0;  // that a fleet always has
};

CargoRoom RoomFor(const Captain& captain) {
    const int gross = HoldGross(captain);
    const float left = gross - ArmWeight(captain) - CrewSpaceDelta(captain) - ProvReserveT(captain);
    return {RoundToInt(left), RoundToInt(LeastCargoShare() * gross)};
}

float HullSpeedOf(const ShipClass& shipClass, const Ship& ship) {
    return shipClass.speed * (1 - SpeedLossPerOverGun * OverGuns(ship));
}

// The slowest hull of a fleet and its speed, each class looked up once; no ship when none of their
// classes is known.
struct Slowest {
    explicit Slowest(const Captain& captain) {
        for (const ShipPtr& hull : captain.ships) {
            const ShipClass* shipClass = Eco::Ship(hull->cls);
            if (!shipClass) continue;
            const float hullSpeed = HullSpeedOf(*shipClass, *hull);
            // Starting from infinity lets the first ship of a known class in; on a tie the earlier
            // ship stays.
            if (hullSpeed >= speed) continue;
            ship = hull.get();
            speed = hullSpeed;
        }
    }

    // Points into the captain's own list and owns nothing, so it must not outlive the ship.
    const Ship* ship = nullptr;
    float speed = Infinity;
};

}  // namespace

int HoldGross(const Captain& captain) {
    const int holds = captain.SumOverShips([](const Ship& ship) { return Eco::HoldOf(ship.cls); });
    // Rounded once for the whole fleet, while `ShipMaxLoad` rounds each ship, so the ships'
    // figures may not add up exactly to this one.
    return RoundToInt(Stowage(captain) * holds);
}

float ArmWeight(const Captain& captain) {
    return captain.SumOverShips([](const Ship& ship) { return ship.Arm().TotalT(); });
}

float CrewSpaceT(const Ship& ship) {
    return CrewCapOf(ship) * BerthT;
}

float CrewSpaceDeltaT(const Ship& ship) {
    // A `crewCap` of 0 or less, or an unknown class, counts as no change. With a class crew of 40,
    // a cap of 50 takes 3 tons and a cap of 30 gives 3 back.
    const ShipClass* shipClass = ship.crewCap > 0 ? Eco::Ship(ship.cls) : nullptr;
    return shipClass ? (ship.crewCap - shipClass->crew) * BerthT : 0;
}

float CrewSpaceDelta(const Captain& captain) {
    return captain.SumOverShips(CrewSpaceDeltaT);
}

int ExcessWeight(const Captain& captain) {
    const CargoRoom room = RoomFor(captain);
    return std::max(0, room.least - room.left);
}

int Hold(const Captain& captain) {
    const CargoRoom room = RoomFor(captain);
    return std::max(room.left, room.least);
}

float LoadFrac(const Captain& captain) {
    const int gross = HoldGross(captain);
    // Keeps the division below from a zero hold, as with an empty fleet.
    if (gross <= 0) return 0;
    const float load =
        ArmWeight(captain) + captain.CargoUsed() + CrewSpaceDelta(captain) + ProvReserveT(captain);
    return std::clamp(load / gross, 0.0f, 1.0f);
}

float LoadPenalty(const Captain& captain) {
    const float load = LoadFrac(captain);
    // The cost grows with the square of the load: half full loses 7.5% of speed, completely full
    // 30%. Seamanship of 1 cuts the latter to 9%, and more skill than that brings nothing further.
    return 0.3f * load * load * (1 - 0.7f * std::min(1.0f, captain.Sk(Skill::Seamanship)));
}

// Finds the deepest hull with its extra guns, then scales it by the load of the whole fleet, not
// of that ship. An empty hold still leaves 65%. For example, 4 m with two extra guns is 4.24 m,
// and half laden without Cunning about 3.5 m. Ships of unknown class are skipped.
float Draught(const Captain& captain) {
    float deepest = 0;
    for (const ShipPtr& ship : captain.ships) {
        if (const auto required = TryShipReq(ship->cls)) {
            const float laden = required->draught * (1 + DraughtPerOverGun * OverGuns(*ship));
            deepest = std::max(deepest, laden);
        }
    }
    const float trim = 1 - 0.2f * std::min(1.2f, captain.Sk(Skill::Cunning));
    return deepest * (0.65f + 0.35f * LoadFrac(captain)) * trim;
}

float HullSpeed(const Ship& ship) {
    const ShipClass* shipClass = Eco::Ship(ship.cls);
    return shipClass ? HullSpeedOf(*shipClass, ship) : 1;
}

const Ship* SlowestShip(const Captain& captain) {
    return Slowest(captain).ship;
}

float GearSpeed(const Captain& captain) {
    return captain.HasGear("sextant") ? SextantSpeedMul : 1;
}

float SeamanshipSpeed(const Captain& captain) {
    return 1 + 0.12f * captain.Sk(Skill::Seamanship);
}

float CommandSpeed(const Captain& captain) {
    return 1 - 0.6f * CommandPenalty(captain);
}

// Multiplies independent factors, where 1 is neutral. One `Slowest` supplies both the ship and its
// speed, which saves a second class lookup through `HullSpeed`.
float SpeedMul(const Captain& captain) {
    if (captain.ships.empty()) return 1;
    const Slowest slowest(captain);
    return (1 - LoadPenalty(captain)) * (slowest.ship ? slowest.speed : 1) * GearSpeed(captain) *
           SeamanshipSpeed(captain) * CommandSpeed(captain);
}

int ShipMaxLoad(const Captain& captain, const Ship& ship) {
    return RoundToInt(Stowage(captain) * Eco::HoldOf(ship.cls));
}

int ShipTotalLoad(const Captain& captain, const Ship& ship, int fleetCargoUsed) {
    const int capacity = ShipMaxLoad(captain, ship);
    const int gross = HoldGross(captain);
    // Cargo is shared by capacity: a ship of 60 in a fleet of 150 bears 40 of 100 units. Without
    // any gross hold it is split evenly by ship count, and the floor of 1 avoids dividing by zero.
    const float share = gross >= 1 ? static_cast<float>(capacity) / gross
                                   : 1.0f / std::max<std::size_t>(1, captain.ships.size());
    // Counts the ship's full provision capacity, not what is actually aboard.
    const float provisions = ProvModel && !ProvMeasure ? ShipProvCap(captain, ship) * RationT : 0;
    const float load =
        share * fleetCargoUsed + ship.Arm().TotalT() + CrewSpaceDeltaT(ship) + provisions;
    return std::clamp(RoundToInt(load), 0, capacity);
}

std::string ShipLoadText(const Captain& captain, const Ship& ship, int fleetCargoUsed) {
    return std::to_string(ShipTotalLoad(captain, ship, fleetCargoUsed)) + "/" +
           std::to_string(ShipMaxLoad(captain, ship));
}

int ShipNetHold(const Ship& ship) {
    // Uses the class's bare hold, without the Cunning bonus that `ShipMaxLoad` applies.
    const float free = Eco::HoldOf(ship.cls) - ship.Arm().TotalT() - CrewSpaceDeltaT(ship);
    return std::max(0, RoundToInt(free));
}

bool AllLateen(const Captain& captain) {
    return EveryShip(captain, Eco::IsLateen);
}

bool AllOared(const Captain& captain) {
    return EveryShip(captain, Eco::IsOared);
}

}  // namespace Korvane
