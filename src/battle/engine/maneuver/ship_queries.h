// What the manoeuvre model asks of a ship, or of a list of them.
#pragma once

#include "battle/engine/bm_ship.h"
#include "battle/engine/formulas.h"
#include "battle/engine/maneuver/fleet_record.h"

namespace Korvane::Battle {

// She takes part in her fleet's manoeuvres.
inline bool Fights(const BMShip& ship) {
    return ship.InBattle() && ship.v2.active;
}
inline bool Afloat(const BMShip& ship) {
    return !ship.v2.sunk;
}
inline bool Grappled(const BMShip& ship) {
    return ship.v2.grapId != NoShip;
}
inline bool InStation(const BMShip& ship) {
    return ship.v2.mode == ShipMode::MStation;
}

// No task of her own keeps her from what the fleet does.
inline bool WithFleet(const BMShip& ship) {
    return InStation(ship) || ship.v2.mode == ShipMode::MFree;
}

inline bool ClosingToBoard(const BMShip& ship) {
    return ship.v2.boardPhase == BoardPhase::Approaching;
}

inline double Dist(const BMShip& a, const BMShip& b) {
    return Distance(a.st, b.st);
}
inline double HullOf(const BMShip& ship) {
    return Max(ship.HullFrac(), 0);
}

// Her hull or her crew, whichever is worse.
inline double HpOf(const BMShip& ship) {
    return Min(HullOf(ship), ship.CrewFrac());
}

// A retreat does not wait for her.
inline bool Crippled(const BMShip& ship) {
    return HpOf(ship) < 0.35;
}

inline double EffRangeOf(const BMShip& ship) {
    return EffRangeM(ship.gun->id);
}

// For who pushes whom. An anchored ship is all but immovable.
double Mass(const BMShip& ship);

// Her share of the two ships' mass.
double MassShare(const BMShip& ship, const BMShip& other);

double Firepower(const BMShip& ship);

// Her guns are ordered onto that ship, or laid on it.
bool Engages(const BMShip& ship, int targetId);

// Her side that faces the other ship.
GunKind SideFacing(const BMShip& ship, const BMShip& other);

struct BroadsideState {
    int guns = 0;
    int loaded = 0;  // Or all but loaded.
};

BroadsideState BroadsideOf(const BMShip& ship, GunKind side);

// The lists must not be empty.
Vec2d CentreOf(const ShipList& ships);
Vec2d MeanVelocity(const ShipList& ships);
double MeanHeading(const ShipList& ships);

}  // namespace Korvane::Battle
