// What the manoeuvre model asks of a fleet: its state, its column and its pace.
#pragma once

#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/maneuver/ship_queries.h"

namespace Korvane::Battle {

inline bool IsMerchant(const MV2Fleet& fleet) {
    return fleet.role == FleetRole::Merchant;
}

// It means to get away, not to fight.
inline bool Fleeing(const MV2Fleet& fleet) {
    return IsMerchant(fleet) || fleet.tac == Tactic::Retreat;
}

inline bool Running(const MV2Fleet& fleet, FleetManeuver maneuver) {
    return fleet.man == maneuver && !fleet.manDone;
}

// Its ships keep an order, one behind another.
inline bool ColLike(const MV2Fleet& fleet) {
    return fleet.form == Formation::FColumn || fleet.sync;
}

inline bool FollowsDoctrine(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return v2.DoctrineV4 && fleet.docOn;
}

inline bool AggressiveByDoctrine(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return FollowsDoctrine(v2, fleet) && fleet.docStance == DoctrineStance::Aggressive;
}

// The mode that a ship goes back to when a task of her own ends.
inline ShipMode RestingMode(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return v2.maneuver && fleet.form != Formation::FFree ? ShipMode::MStation : ShipMode::MFree;
}

// The ships that keep station now. One lost since the plan was made is not among them.
ShipList Stationed(const MV2Fleet& fleet);

// The same, in line order.
ShipList StationedColumn(const ManeuverV2& v2, const MV2Fleet& fleet);

// The middle of those ships now. The fleet's `centre` can be a whole turn old, which is too old to
// keep a place by.
Vec2d LineCentre(const MV2Fleet& fleet);

// How many places one lies from the middle of a rank.
inline double FromMiddle(int place, int places) {
    return place - (places - 1) / 2.0;
}

// The first ship in station, or else the first of the fleet. Null when it has no ships.
const BMShip* Head(const ManeuverV2& v2, const MV2Fleet& fleet);

// The spacing of two ships that follow each other.
double Gap(const ManeuverV2& v2, const BMShip& a, const BMShip& b);

struct Leader {
    const BMShip& ship;
    double gapM = 0;  // It leaves room for those between, who are out of station.
};

// The nearest ship in station that is ahead of this one in the column.
std::optional<Leader> LeaderOf(const ManeuverV2& v2, const MV2Fleet& fleet, const BMShip& ship);

// The factor on the head's sail: she waits while a wide gap is open behind her. A line ahead also
// minds the gaps beside a ship lost in her station since the turn was planned.
enum class Gaps { AmongTheLiving, BesideTheLost };
double WaitForColumn(const ManeuverV2& v2, const MV2Fleet& fleet, Gaps gaps = Gaps::AmongTheLiving);

// A speed that every ship in station can keep on a course. None when one of them can make no way.
std::optional<double> FleetPace(const ManeuverV2& v2, const MV2Fleet& fleet, double course);

// The sail that keeps this ship to the pace of the slowest in station.
double PaceSail(const ManeuverV2& v2, const BMShip& ship, const MV2Fleet& fleet, double course);

// Turns the common heading towards a course. A large change is made at once.
void SlewCourse(const ManeuverV2& v2, MV2Fleet& fleet, double course);

void ResetTrails(MV2Fleet& fleet);

}  // namespace Korvane::Battle
