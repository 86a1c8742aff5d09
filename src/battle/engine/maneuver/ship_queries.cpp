/*
 * Works out the figures that manoeuvre decisions weigh: mass, gun strength, broadsides and
 * averages over a list. The results come straight from the ships passed in and nothing is stored,
 * so calls may come in any order.
 */
#include "battle/engine/maneuver/ship_queries.h"

namespace Korvane::Battle {
namespace {

constexpr double AnchoredMassMul = 1000;
constexpr double NearlyLoadedS = 3;

template <class VectorOf>
Vec2d MeanOf(const ShipList& ships, VectorOf vectorOf) {
    Vec2d sum;
    for (const BMShip* ship : ships)
        sum += vectorOf(ship->st);
    return sum / static_cast<double>(ships.size());
}

}  // namespace

double Mass(const BMShip& ship) {
    return Max(ship.structMax, 1) * (ship.anchored ? AnchoredMassMul : 1);
}

double MassShare(const BMShip& ship, const BMShip& other) {
    return Mass(ship) / (Mass(ship) + Mass(other));
}

double Firepower(const BMShip& ship) {
    return Count(ship.mounts) * Max(ship.gun->shotLb, 1) * HullOf(ship);
}

bool Engages(const BMShip& ship, int targetId) {
    return ship.gunTarget == targetId || ship.AimsAt(targetId);
}

GunKind SideFacing(const BMShip& ship, const BMShip& other) {
    return RelativeBearing(ship.st, other.st) <= 180 ? GunKind::Starboard : GunKind::Port;
}

BroadsideState BroadsideOf(const BMShip& ship, GunKind side) {
    BroadsideState state;
    for (const GunMount& mount : ship.mounts) {
        if (mount.kind != side) continue;
        ++state.guns;
        if (mount.reload <= NearlyLoadedS) ++state.loaded;
    }
    return state;
}

Vec2d CentreOf(const ShipList& ships) {
    return MeanOf(ships, [](const ShipState& ship) { return ship.Position(); });
}

Vec2d MeanVelocity(const ShipList& ships) {
    return MeanOf(ships, [](const ShipState& ship) { return ship.Velocity(); });
}

// Averages unit vectors, not degrees, so headings of 350 and 10 give 0 and not 180.
double MeanHeading(const ShipList& ships) {
    return BearingOf(MeanOf(ships, [](const ShipState& ship) { return Ahead(ship.headingDeg); }));
}

}  // namespace Korvane::Battle
