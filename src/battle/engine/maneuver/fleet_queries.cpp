/*
 * Answers questions about a fleet's column and sets the pace at which it can hold together. Nearly
 * all of it rests on one test: a ship counts when she is still in the battle and in station. The
 * answers are worked out afresh at each call, so a loss within the turn shows at once, while
 * `column` keeps the lost ship's place.
 */
#include "battle/engine/maneuver/fleet_queries.h"

#include "battle/engine/maneuver/motion.h"
#include "core/lists.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double StragglingGaps = 2.2;
constexpr double WaitingSail = 0.7;

// Takes the null that a lookup by id can give, so callers need not test for it.
bool KeepsStation(const BMShip* ship) {
    return ship && ship->InBattle() && InStation(*ship);
}

}  // namespace

ShipList Stationed(const MV2Fleet& fleet) {
    ShipList ships;
    std::ranges::copy_if(fleet.ships, std::back_inserter(ships), KeepsStation);
    return ships;
}

ShipList StationedColumn(const ManeuverV2& v2, const MV2Fleet& fleet) {
    ShipList ships;
    for (const int id : fleet.column) {
        if (BMShip* ship = v2.ShipOf(id); KeepsStation(ship)) ships.push_back(ship);
    }
    return ships;
}

Vec2d LineCentre(const MV2Fleet& fleet) {
    const ShipList line = Stationed(fleet);
    return CentreOf(line.empty() ? fleet.ships : line);
}

const BMShip* Head(const ManeuverV2& v2, const MV2Fleet& fleet) {
    for (const int id : fleet.column) {
        if (const BMShip* ship = v2.ShipOf(id); KeepsStation(ship)) return ship;
    }
    return fleet.ships.empty() ? nullptr : fleet.ships.front();
}

double Gap(const ManeuverV2& v2, const BMShip& a, const BMShip& b) {
    // Large hulls widen the gap: two with a radius of 20 m need 89 m, which counts only if GapM is
    // less.
    return Max(v2.GapM, (a.HullRad() + b.HullRad()) * 1.6 + 25);
}

std::optional<Leader> LeaderOf(const ManeuverV2& v2, const MV2Fleet& fleet, const BMShip& ship) {
    const int place = IndexWhere(fleet.column, [&](int id) { return id == ship.id; });
    for (int ahead = place - 1; ahead >= 0; --ahead) {
        const BMShip* leader = v2.ShipOf(fleet.column[ahead]);
        // If the ship just ahead is out of station, the next one leads at two gaps, and the empty
        // place stays open.
        if (KeepsStation(leader)) return Leader{*leader, (place - ahead) * Gap(v2, ship, *leader)};
    }
    return std::nullopt;
}

double WaitForColumn(const ManeuverV2& v2, const MV2Fleet& fleet, Gaps gaps) {
    const auto counts = [gaps](const BMShip* ship) {
        return gaps == Gaps::BesideTheLost ? ship && InStation(*ship) : KeepsStation(ship);
    };
    const BMShip* previous = nullptr;
    for (const int id : fleet.column) {
        const BMShip* ship = v2.ShipOf(id);
        // Only neighbours in the column are measured, and both must count. With a GapM of 50, the
        // head shortens sail once a gap passes 110 m.
        if (counts(previous) && counts(ship) && Dist(*previous, *ship) > StragglingGaps * v2.GapM) {
            return WaitingSail;
        }
        // Set even for a ship that does not count, so the hole that she leaves is not taken for
        // straggling.
        previous = ship;
    }
    return 1;
}

std::optional<double> FleetPace(const ManeuverV2& v2, const MV2Fleet& fleet, double course) {
    const auto slowest = SlowestSpeed(v2, Stationed(fleet), course);
    if (!slowest || *slowest < NoWayV) return std::nullopt;
    return v2.PaceK * *slowest;
}

double PaceSail(const ManeuverV2& v2, const BMShip& ship, const MV2Fleet& fleet, double course) {
    ShipList pacers = Stationed(fleet);
    if (fleet.tac == Tactic::Retreat && fleet.ships.size() > 1) {
        // A retreat does not wait for cripples. If nobody else is left there is no pace to keep,
        // and the sail is 1.
        std::erase_if(pacers, [](const BMShip* pacer) { return Crippled(*pacer); });
    }
    const auto slowest = SlowestSpeed(v2, pacers, course);
    return slowest ? SailFor(v2, ship, course, v2.PaceK * *slowest, SteerageSail) : 1;
}

void SlewCourse(const ManeuverV2& v2, MV2Fleet& fleet, double course) {
    const double turn = Signed180(course - fleet.comH);
    const double step = v2.SyncSlewDegS * v2.secDt;
    // With a step of 2 degrees, a turn of 30 takes 15 calls unless it exceeds SyncJumpDeg. The
    // last step lands on the course itself, so the heading does not swing past it and back.
    const bool atOnce = std::abs(turn) > v2.SyncJumpDeg || std::abs(turn) <= step;
    fleet.comH = Norm360(atOnce ? course : fleet.comH + std::copysign(step, turn));
}

void ResetTrails(MV2Fleet& fleet) {
    for (BMShip* ship : fleet.ships)
        ship->v2.wake.Clear();
}

}  // namespace Korvane::Battle
